#include "GameManager.h"

#include "DisplayManager.h"
#include "EventStep.h"
#include "InputManager.h"
#include "LogManager.h"
#include "WorldManager.h"
#include "systemClock.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

GameManager& GameManager::getInstance()
{
    static GameManager instance;
    return instance;
}

int GameManager::startUp()
{
    vp::LogManager::getInstance().startUp();
    DisplayManager::getInstance().startUp();
    InputManager::getInstance().startUp();
    WorldManager::getInstance().startUp();

    // At first the world is exactly one screen, and the view covers all of it
    DisplayManager& display = DisplayManager::getInstance();
    const Box screen(Vector(), static_cast<float>(display.getHorizontal()), static_cast<float>(display.getVertical()));
    WorldManager::getInstance().setBoundary(screen);
    WorldManager::getInstance().setView(screen);
    return 0;
}

void GameManager::shutDown()
{
    vp::LogManager::getInstance().shutDown();
    InputManager::getInstance().shutDown();
    DisplayManager::getInstance().shutDown();
    WorldManager::getInstance().shutDown();
    Manager::shutDown();
}

void GameManager::run()
{
    vp::LogManager::getInstance().writeLog("in run");
    // The frame's wait lasts what it asks only with a fine timer (Windows' default is coarser)
    beginFineTimer();
    while (!gameOver)
    {
        std::fflush(stdout);
        clock.delta(); // restarts the frame measurement; the value is not used
        step();

        // Wait out the rest of the frame, measured by one split
        sleepMilliseconds(frameWait(clock.split()));
    }
    endFineTimer();
}

int GameManager::frameWait(std::int64_t elapsed)
{
    const std::int64_t spentMs = std::llabs(elapsed) / 1000;
    return static_cast<int>(std::max<std::int64_t>(0, FRAME_TIME_MS - spentMs));
}

void GameManager::step()
{
    stepWorld();
    WorldManager::getInstance().draw();
    DisplayManager::getInstance().swapBuffers();
}

void GameManager::stepWorld()
{
    vp::LogManager::getInstance().writeLog("In loop");

    // While the world stands still only the input goes on, to the object that ends the pause
    WorldManager& world = WorldManager::getInstance();
    if (!world.isPaused())
    {
        // The step event carries the number of this iteration, counting from 0
        const EventStep stepEvent(stepCount);
        ++stepCount;
        onEvent(&stepEvent);
    }

    InputManager::getInstance().processInput();
    // The desktop asked the window to close: the game ends as on the player's own quit
    if (InputManager::getInstance().isCloseRequested())
        gameOver = true;
    if (!world.isPaused())
        world.update();
}
