#include "CommandLine.h"
#include "DemoCaption.h"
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
#include "ObjectListIterator.h"
#include "PlayedLevel.h"
#include "ResourceManager.h"
#include "Screen.h"
#include "Sprite.h"
#include "TempFolder.h"
#include "TextLines.h"
#include "ViewObject.h"
#include "WindowInput.h"
#include "WorldManager.h"
#include "sourceFolder.h"
#include "utility.h"

#include <algorithm>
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

// A new game's start screen, with the random sequence of a program that never seeds it
class Replay : public GameFixture
{
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        newStartScreen();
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

// The demo teaches as it plays: the instructions stay ten seconds, and a caption names each
// moment of the route as it comes, in order, each long enough to read
TEST_F(Replay, TheDemoShowsTheInstructionsLongAndCaptionsEveryMomentOfTheRoute)
{
    InputRecordReader demo;
    ASSERT_EQ(demo.open(sourceFolder() + "/" + CommandLine::DEMO_FILE), 0) << demo.getFault();
    const auto* caption = new DemoCaption;
    int instructionSteps = 0;
    std::vector<std::string> lines;
    std::vector<int> stepsShown;
    replayAll(demo,
              [&]
              {
                  const Object* start = firstOfType("GameStart");
                  if (start != nullptr && start->getAnimation().getSprite()->getLabel() == "Instructions")
                      ++instructionSteps;
                  if (countOfType("DemoCaption") == 0)
                      return;
                  if (!caption->getLine().empty() && (lines.empty() || lines.back() != caption->getLine()))
                  {
                      lines.push_back(caption->getLine());
                      stepsShown.push_back(0);
                  }
                  if (!stepsShown.empty())
                      ++stepsShown.back();
              });
    EXPECT_GE(instructionSteps, 330) << "ten seconds to read the instructions";
    const std::vector<std::string> starts = {"Two floor buttons",   "One button pressed", "Both buttons pressed",
                                             "Up close, the sword", "Behind the wall",    "The boss is down"};
    ASSERT_EQ(lines.size(), starts.size());
    for (std::size_t i = 0; i < starts.size(); ++i)
    {
        EXPECT_EQ(lines[i].rfind(starts[i], 0), 0U) << lines[i];
        if (i + 1 < starts.size())
        {
            EXPECT_GE(stepsShown[i], DemoCaption::HOLD_STEPS) << lines[i];
        }
    }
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
    static std::uint64_t drawnFrameHash() { return hashOf(drawnFrame()); }

    static std::uint64_t hashOf(const sf::Image& frame)
    {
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
        oneScreenWorld();
        newStartScreen();
    }
};

namespace
{
// The world's drawing as the game has always had it: four passes over the world in the order of
// registration, each drawing what meets the view and every screen-anchored display. The frame it
// gives; the animations are left as they were before it.
sf::Image registrationOrderFrame()
{
    WorldManager& world = WorldManager::getInstance();
    ObjectList all = world.objectsOfType("all");
    std::vector<Animation> before;
    for (ObjectListIterator it(&all); !it.isDone(); it.next())
        before.push_back(it.currentObject()->getAnimation());
    clearWindow();
    for (int pass = 0; pass < 4; ++pass)
        for (ObjectListIterator it(&all); !it.isDone(); it.next())
            if (boxesIntersect(worldBox(it.currentObject()), world.getView()) ||
                dynamic_cast<ViewObject*>(it.currentObject()) != nullptr)
                it.currentObject()->draw();
    const sf::Image frame = captureWindow();
    std::size_t i = 0;
    for (ObjectListIterator it(&all); !it.isDone(); it.next())
        it.currentObject()->setAnimation(before[i++]);
    return frame;
}
} // namespace

// The engine's additions for other games leave the game's frames and log as they were: the world
// draws in the order of registration unless asked to draw by altitude, and problems met loading
// resources reach a callback but never the log
TEST_F(ReplayWindow, TheEnginesAdditionsLeaveTheGamesFramesAndLogAsTheyWere)
{
    const TempFolder folder;
    vp::LogManager& log = vp::LogManager::getInstance();
    ASSERT_EQ(log.startUp(), 0);
    // Loads that meet problems while the log is open, one told to a callback and one not
    std::vector<LoadReport> heard;
    ResourceManager& resources = ResourceManager::getInstance();
    resources.setLoadCallback([&heard](const LoadReport& report) { heard.push_back(report); });
    resources.loadSprite("no-such-sprite.txt", "missing while logging");
    resources.setLoadCallback({});
    resources.loadSound("no-such-sound.wav", "missing while logging");
    resources.unloadSprite("missing while logging");
    EXPECT_EQ(heard.size(), 1u);

    ASSERT_FALSE(WorldManager::getInstance().getDrawByAltitude());
    std::vector<std::uint64_t> reference;
    std::vector<std::uint64_t> drawn;
    GameDriver driver;
    const Played seen = playALevel(driver,
                                   [&]
                                   {
                                       reference.push_back(hashOf(registrationOrderFrame()));
                                       drawn.push_back(drawnFrameHash());
                                   });
    log.shutDown();
    expectTheGameReacted(seen);
    ASSERT_EQ(drawn.size(), reference.size());
    for (std::size_t step = 0; step < drawn.size(); ++step)
        EXPECT_EQ(drawn[step], reference[step]) << "the frame of step " << step;

    // The log holds the engine's line for each step and the player's lines, nothing else
    const std::vector<std::string> lines = linesOf(TempFolder::read("vesperine.log"));
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "In loop"), static_cast<long>(drawn.size()));
    for (const std::string& line : lines)
        EXPECT_TRUE(line == "In loop" || line == "Got keyboard event in player" || line == "Player destroyed") << line;
}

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

// A pause is recorded as the keys that made and ended it: the replay stands still on the same
// steps, with the same frames and log lines
TEST_F(ReplayWindow, ARecordedPauseReplaysStepForStep)
{
    const TempFolder folder;
    vp::LogManager& log = vp::LogManager::getInstance();
    std::vector<std::uint64_t> played;
    std::vector<bool> pausedWhilePlayed;
    InputRecordWriter writer;
    ASSERT_EQ(writer.open("paused.vpr"), 0);
    ASSERT_EQ(log.startUp(), 0);
    InputManager::getInstance().setRecorder(&writer);
    GameDriver driver;
    const auto playSteps = [&](int count)
    {
        for (int i = 0; i < count; ++i)
        {
            driver.step();
            pausedWhilePlayed.push_back(WorldManager::getInstance().isPaused());
            played.push_back(drawnFrameHash());
        }
    };
    driver.press(Key::P);
    driver.release(Key::P);
    playSteps(1);
    driver.press(Key::D);
    playSteps(10);
    driver.press(Key::Escape);
    playSteps(20);
    driver.release(Key::D);
    driver.release(Key::Escape);
    driver.press(Key::Pause);
    playSteps(20);
    driver.release(Key::Pause);
    driver.press(Key::P);
    playSteps(30);
    InputManager::getInstance().setRecorder(nullptr);
    log.shutDown();
    ASSERT_EQ(writer.close(), 0);
    const std::string playedLog = TempFolder::read("vesperine.log");
    ASSERT_EQ(std::count(pausedWhilePlayed.begin(), pausedWhilePlayed.end(), true), 40);

    startAgain();
    InputRecordReader recording;
    ASSERT_EQ(recording.open("paused.vpr"), 0) << recording.getFault();
    ASSERT_EQ(log.startUp(), 0);
    std::vector<std::uint64_t> replayed;
    std::vector<bool> pausedWhileReplayed;
    replayAll(recording,
              [&]
              {
                  pausedWhileReplayed.push_back(WorldManager::getInstance().isPaused());
                  replayed.push_back(drawnFrameHash());
              });
    log.shutDown();
    EXPECT_EQ(pausedWhileReplayed, pausedWhilePlayed);
    ASSERT_EQ(replayed.size(), played.size());
    for (std::size_t step = 0; step < played.size(); ++step)
        EXPECT_EQ(replayed[step], played[step]) << "the frame of step " << step;
    EXPECT_EQ(linesOf(TempFolder::read("vesperine.log")), linesOf(playedLog));
}
