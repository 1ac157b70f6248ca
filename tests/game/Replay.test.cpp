#include "CommandLine.h"
#include "DisplayManager.h"
#include "GameDriver.h"
#include "GameFixture.h"
#include "GameManager.h"
#include "GameStart.h"
#include "InputManager.h"
#include "InputRecordReader.h"
#include "InputRecordWriter.h"
#include "InputReplay.h"
#include "LogManager.h"
#include "Object.h"
#include "PlayedLevel.h"
#include "Screen.h"
#include "Sprite.h"
#include "TempFolder.h"
#include "WindowInput.h"
#include "WorldManager.h"
#include "sourceFolder.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace
{
std::string screenShown()
{
    const Object* screen = firstOfType("GameOver");
    return screen != nullptr && screen->getAnimation().getSprite() != nullptr
               ? screen->getAnimation().getSprite()->getLabel()
               : "";
}

std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// A new game's start screen, with the random sequence of a program that never seeds it
class Replay : public GameFixture
{
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        std::srand(1);
        new GameStart;
    }

    void TearDown() override
    {
        InputManager::getInstance().setSource(nullptr);
        InputManager::getInstance().setRecorder(nullptr);
        GameFixture::TearDown();
    }

    /// Runs the replay through the engine's windowless step until it has ended; `afterStep` after each.
    static int replayAll(InputRecordReader& recording, const std::function<void()>& afterStep)
    {
        WindowInput window;
        InputReplay replay(recording, window);
        int steps = 0;
        InputManager::getInstance().setSource(&replay);
        while (!replay.hasEnded() && steps <= InputRecordReader::MAX_STEPS)
        {
            GameManager::getInstance().stepWorld();
            afterStep();
            ++steps;
        }
        InputManager::getInstance().setSource(nullptr);
        return steps;
    }
};
} // namespace

// The demo that ships with the game is the game's own: replayed on the game as it is now, it
// still wins. When a change to the game breaks this, record the demo again (scripts/demo.sh).
TEST_F(Replay, TheShippedDemoStillWinsTheGameAndEndsOnTheStartScreen)
{
    InputRecordReader demo;
    ASSERT_EQ(demo.open(sourceFolder() + "/" + CommandLine::DEMO_FILE), 0) << demo.getFault();
    int wonAt = -1;
    int step = 0;
    const int steps = replayAll(demo,
                                [&]
                                {
                                    if (wonAt < 0 && screenShown() == "GameWon")
                                        wonAt = step;
                                    ++step;
                                });
    EXPECT_EQ(steps, demo.getStepCount());
    std::printf("demo: %d steps (%.1f s at 30 ms a step), won at step %d\n", steps, steps * 0.03, wonAt);
    EXPECT_GT(wonAt, 0) << "the won screen never showed";
    EXPECT_EQ(screenShown(), "") << "the won screen has run out";
    EXPECT_EQ(countOfType("GameStart"), 1);
    EXPECT_EQ(countOfType("all"), 1);
}

// The game is the same on every run: a recorded game replayed gives the same drawn frame at
// every step and the same log, line for line
class ReplayWindow : public Replay
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(startDisplay());
        Replay::SetUp();
    }

    // A hash of the frame drawn now (FNV-1a over its pixels), then the frame is shown
    static std::uint64_t drawnFrameHash()
    {
        clearWindow();
        WorldManager::getInstance().draw();
        const sf::Image frame = captureWindow();
        DisplayManager::getInstance().swapBuffers();
        const std::uint8_t* pixels = frame.getPixelsPtr();
        const std::size_t size = static_cast<std::size_t>(frame.getSize().x) * frame.getSize().y * 4;
        std::uint64_t hash = 14695981039346656037ULL;
        for (std::size_t i = 0; i < size; ++i)
            hash = (hash ^ pixels[i]) * 1099511628211ULL;
        return hash;
    }

    // A fresh world and start screen for the second run, as the first had
    void startAgain()
    {
        clearWorld();
        WorldManager& world = WorldManager::getInstance();
        world.setViewFollowing(nullptr);
        world.setBoundary(Box(Vector(), 80, 24));
        world.setView(Box(Vector(), 80, 24));
        std::srand(1);
        new GameStart;
    }
};

TEST_F(ReplayWindow, ARecordedGameReplaysFrameByFrameAndLineByLine)
{
    const TempFolder folder;
    vp::LogManager& log = vp::LogManager::getInstance();

    // The scripted game, recorded, each step's frame hashed
    std::vector<std::uint64_t> played;
    InputRecordWriter writer;
    ASSERT_EQ(writer.open("game.vpr"), 0);
    ASSERT_EQ(log.startUp(), 0);
    InputManager::getInstance().setRecorder(&writer);
    GameDriver driver;
    const Played seen = playALevel(driver, [&] { played.push_back(drawnFrameHash()); });
    InputManager::getInstance().setRecorder(nullptr);
    log.shutDown();
    ASSERT_EQ(writer.close(), 0);
    expectTheGameReacted(seen);
    const std::string playedLog = TempFolder::read("vesperine.log");

    // The same game from its recording
    startAgain();
    InputRecordReader recording;
    ASSERT_EQ(recording.open("game.vpr"), 0) << recording.getFault();
    ASSERT_EQ(log.startUp(), 0);
    std::vector<std::uint64_t> replayed;
    replayAll(recording, [&] { replayed.push_back(drawnFrameHash()); });
    log.shutDown();
    const std::string replayedLog = TempFolder::read("vesperine.log");

    ASSERT_EQ(replayed.size(), played.size());
    for (std::size_t step = 0; step < played.size(); ++step)
        EXPECT_EQ(replayed[step], played[step]) << "the frame of step " << step;
    EXPECT_GT(std::set<std::uint64_t>(played.begin(), played.end()).size(), played.size() / 4)
        << "the frames change as the game goes on";
    EXPECT_EQ(linesOf(replayedLog), linesOf(playedLog));
    EXPECT_GT(linesOf(playedLog).size(), played.size()) << "a line per step, and the player's lines";
}
