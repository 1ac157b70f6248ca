// Snake on the Vesperine engine: the arrow keys (or W A S D) turn the snake towards the food, each
// bite makes it longer, and the wall or its own body ends the round. P pauses, R or an arrow
// starts the next round, Q quits.
//
//   snake [--seed N]                 a window; food falls where the seed says (default: the time)
//   snake --seed N --steps M         M steps without a window, played by the autopilot, with a
//                                    line per round and the result on standard output
//
// Run it in a folder holding sprites/, sounds/ and vp-font.ttf.
#include "Autopilot.h"
#include "DisplayManager.h"
#include "GameManager.h"
#include "InputManager.h"
#include "Random.h"
#include "ResourceManager.h"
#include "Snake.h"
#include "WorldManager.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

namespace
{
// [load]
// Every file the game needs, each under the label the code finds it by
int loadResources()
{
    ResourceManager& resources = ResourceManager::getInstance();
    // A file that is missing or wrong is named on standard error, with why
    int problems = 0;
    resources.setLoadCallback(
        [&problems](const LoadReport& report)
        {
            std::fprintf(stderr, "snake: %s\n", report.describe().c_str());
            ++problems;
        });
    resources.loadSprite("sprites/head-spr.txt", "head");
    resources.loadSprite("sprites/body-spr.txt", "body");
    resources.loadSprite("sprites/food-spr.txt", "food");
    resources.loadSound("sounds/eat.wav", "eat");
    resources.loadSound("sounds/crash.wav", "crash");
    resources.setLoadCallback({});
    return problems;
}
// [load]
} // namespace

int main(int argc, char* argv[])
{
    // The arguments: a seed and, for a run without a window, a number of steps
    unsigned long seed = static_cast<unsigned long>(std::time(nullptr));
    int steps = 0;
    for (int i = 1; i + 1 < argc; i += 2)
    {
        if (std::strcmp(argv[i], "--seed") == 0)
            seed = std::strtoul(argv[i + 1], nullptr, 10);
        else if (std::strcmp(argv[i], "--steps") == 0)
            steps = std::atoi(argv[i + 1]);
    }

    // [start]
    // The window's title and class are chosen before start-up opens it
    DisplayManager& display = DisplayManager::getInstance();
    display.setTitle("Snake");
    display.setWindowClass("Snake");
    GameManager& game = GameManager::getInstance();
    game.startUp();
    if (steps <= 0 && display.getWindow() == nullptr)
    {
        std::fprintf(stderr, "snake: no display to open a window on; run it on a desktop, or as "
                             "\"snake --seed 1 --steps 1000\"\n");
        game.shutDown();
        return 1;
    }
    // [start]
    const int problems = loadResources();

    // [world]
    // One object is the game; the food it places is drawn under the text it writes on top
    WorldManager::getInstance().setDrawByAltitude(true);
    Random random(seed);
    Snake* snake = new Snake(random, stdout);
    // [world]

    // [run]
    if (steps > 0)
    {
        // Without a window: the autopilot's keys, through the engine's own step
        Autopilot pilot(*snake);
        InputManager::getInstance().setSource(&pilot);
        for (int step = 0; step < steps && !game.getGameOver(); ++step)
            game.stepWorld();
        InputManager::getInstance().setSource(nullptr);
        std::printf("snake: seed %lu, %d steps: %d rounds, best %d, this round %d, body %zu cells\n", seed, steps,
                    snake->getRounds(), snake->getBest(), snake->getScore(), snake->getBody().size());
    }
    else
    {
        game.run();
    }
    game.shutDown();
    return problems == 0 ? 0 : 2;
    // [run]
}
