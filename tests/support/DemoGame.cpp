#include "DemoGame.h"

#include "BossRoute.h"
#include "GameDriver.h"
#include "GameStart.h"
#include "Object.h"
#include "Sprite.h"
#include "WorldManager.h"
#include "displayDefaults.h"

#include <cstdlib>
#include <string>

namespace
{
bool showsWonScreen()
{
    const Object* screen = firstOfType("GameOver");
    return screen != nullptr && screen->getAnimation().getSprite() != nullptr &&
           screen->getAnimation().getSprite()->getLabel() == "GameWon";
}
} // namespace

void startGameAsTheProgramDoes()
{
    WorldManager& world = WorldManager::getInstance();
    world.startUp();
    const Box screen(Vector(), WINDOW_HORIZONTAL_CHARS, WINDOW_VERTICAL_CHARS);
    world.setBoundary(screen);
    world.setView(screen);
    std::srand(1);
    new GameStart;
}

bool playDemoGame(GameDriver& driver)
{
    constexpr int INSTRUCTIONS_STEPS = 333;
    // The title, the instructions (ten seconds, long enough to read them) and the title again
    driver.steps(30);
    driver.tap(Key::I);
    driver.steps(INSTRUCTIONS_STEPS);
    driver.tap(Key::B);
    driver.steps(15);

    // The whole-game tests' winning route: both buttons, the door, the boss beaten with sword and
    // spells
    driver.tap(Key::P);
    playRouteTo(driver, RouteMark::LastSpell);

    // The won screen shows for its length, then the start screen comes back
    bool won = false;
    for (int step = 0; step < 400 && countOfType("GameStart") == 0; ++step)
    {
        won = won || showsWonScreen();
        driver.step();
    }
    driver.steps(30);
    return won && countOfType("GameStart") == 1 && countOfType("all") == 1;
}
