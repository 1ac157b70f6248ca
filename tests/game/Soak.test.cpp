// The whole game played headless for many steps by a random player with a fixed seed, starting a
// new game each time one ends. VP_SOAK_STEPS sets the number of steps (the default keeps it quick).
#include "GameDriver.h"
#include "GameFixture.h"
#include "GameStart.h"
#include "WorldManager.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <unistd.h>

#if __has_include(<valgrind/valgrind.h>)
#include <valgrind/valgrind.h>
#endif

#if defined(__SANITIZE_ADDRESS__)
#define VP_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VP_ADDRESS_SANITIZER 1
#endif
#endif

namespace
{
constexpr int DEFAULT_STEPS = 3000;

int soakSteps()
{
    const char* setting = std::getenv("VP_SOAK_STEPS");
    const long steps = setting != nullptr ? std::strtol(setting, nullptr, 10) : 0;
    return steps > 0 ? static_cast<int>(steps) : DEFAULT_STEPS;
}

// Resident memory of this process in KiB, from /proc/self/statm (counted in pages)
long residentKiB()
{
    std::ifstream statm("/proc/self/statm");
    long size = 0;
    long resident = 0;
    statm >> size >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Memory checkers hold freed memory back (AddressSanitizer's quarantine, valgrind's queue of freed
// blocks), so resident memory grows by design under them
bool underMemoryChecker()
{
#if defined(VP_ADDRESS_SANITIZER)
    return true;
#elif defined(RUNNING_ON_VALGRIND)
    return RUNNING_ON_VALGRIND != 0;
#else
    return false;
#endif
}

// A player pressing at random: W A S D held and let go, pointer moves, clicks and holds of both
// buttons. On the start screen it only ever presses P; it never presses Q.
class RandomPlayer
{
public:
    explicit RandomPlayer(GameDriver& gameDriver) : driver(gameDriver) {}

    void act(int step)
    {
        if (countOfType("GameStart") > 0)
        {
            if (oneIn(10))
            {
                driver.press(Key::P);
                driver.release(Key::P);
            }
            return;
        }
        for (int k = 0; k < 4; ++k)
        {
            if (!oneIn(12))
                continue;
            if (keyHeld[k])
                driver.release(WALK_KEYS[k]);
            else
                driver.press(WALK_KEYS[k]);
            keyHeld[k] = !keyHeld[k];
        }
        if (oneIn(6))
            driver.moveMouse(Vector(static_cast<float>(between(0, 79)), static_cast<float>(between(0, 23))));
        for (int b = 0; b < 2; ++b)
        {
            if (heldUntil[b] >= 0 && step >= heldUntil[b])
            {
                driver.letGo(BUTTONS[b]);
                heldUntil[b] = -1;
            }
            else if (heldUntil[b] < 0 && oneIn(20))
            {
                driver.click(BUTTONS[b]);
                heldUntil[b] = step + between(0, 30);
            }
        }
    }

private:
    static constexpr Key WALK_KEYS[4] = {Key::W, Key::A, Key::S, Key::D};
    static constexpr MouseButton BUTTONS[2] = {MouseButton::Left, MouseButton::Right};

    bool oneIn(int n) { return between(0, n - 1) == 0; }
    int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }

    GameDriver& driver;
    std::mt19937 random{20261214};
    bool keyHeld[4] = {};
    int heldUntil[2] = {-1, -1};
};

using Soak = GameFixture;
} // namespace

TEST_F(Soak, RandomPlayNeverFillsTheWorldAndKeepsMemoryFlat)
{
    const int steps = soakSteps();
    const int warmUp = std::max(1, steps / 10);
    std::srand(1);
    new GameStart;
    GameDriver driver;
    RandomPlayer player(driver);
    WorldManager& world = WorldManager::getInstance();

    int games = 0;
    int peakObjects = 0;
    bool inGame = false;
    long afterWarmUp = 0;
    long peakResident = 0;
    for (int n = 0; n < steps; ++n)
    {
        // A whole step of the loop: step event, input, update, drawing
        player.act(n);
        driver.step();
        world.draw();

        const bool heroThere = countOfType("Player") > 0;
        games += heroThere && !inGame ? 1 : 0;
        inGame = heroThere;
        peakObjects = std::max(peakObjects, countOfType("all"));
        const long resident = residentKiB();
        peakResident = std::max(peakResident, resident);
        if (n + 1 == warmUp)
            afterWarmUp = resident;
    }
    const long atEnd = residentKiB();

    std::printf("soak: %d steps, %d games, peak %d objects; resident memory %ld KiB after %d steps, "
                "%ld KiB at the end, peak %ld KiB\n",
                steps, games, peakObjects, afterWarmUp, warmUp, atEnd, peakResident);
    RecordProperty("games", games);
    RecordProperty("peakObjects", peakObjects);
    EXPECT_GT(games, 0);
    // A level starts with about four hundred objects; nothing may pile up towards the world's capacity
    EXPECT_LT(peakObjects, 1000);
    if (!underMemoryChecker())
    {
        EXPECT_LE(atEnd, afterWarmUp + afterWarmUp / 10) << "resident memory grew by more than a tenth";
    }
}
