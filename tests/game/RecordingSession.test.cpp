#include "RecordingSession.h"

#include "GameManager.h"
#include "InputManager.h"
#include "TempFolder.h"
#include "WorldFixture.h"
#include "WorldManager.h"

#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{
CommandLine commandOf(std::vector<const char*> arguments)
{
    arguments.insert(arguments.begin(), "vesperine");
    return CommandLine(static_cast<int>(arguments.size()), arguments.data());
}

std::string contentsOf(std::FILE* file)
{
    std::string text;
    std::rewind(file);
    for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file))
        text += static_cast<char>(c);
    return text;
}

// A temporary working folder and two streams standing in for standard output and error
class RecordingSessionTest : public WorldFixture
{
protected:
    void TearDown() override
    {
        std::fclose(out);
        std::fclose(errors);
        InputManager::getInstance().setSource(nullptr);
        InputManager::getInstance().setRecorder(nullptr);
        WorldFixture::TearDown();
    }

    const TempFolder folder;
    std::FILE* out = std::tmpfile();
    std::FILE* errors = std::tmpfile();
};
} // namespace

TEST_F(RecordingSessionTest, PlayingOpensNothingAndEndsWithStatusZero)
{
    RecordingSession session;
    EXPECT_EQ(session.open(commandOf({}), errors), 0);
    session.attach(out);
    GameManager::getInstance().stepWorld();
    EXPECT_EQ(session.close(errors), 0);
    EXPECT_EQ(contentsOf(out) + contentsOf(errors), "");
}

TEST_F(RecordingSessionTest, RecordingWritesEveryStepOfTheRun)
{
    RecordingSession session;
    ASSERT_EQ(session.open(commandOf({"--record", "run.vpr"}), errors), 0);
    session.attach(out);
    for (int step = 0; step < 3; ++step)
        GameManager::getInstance().stepWorld();
    EXPECT_EQ(session.close(errors), 0);
    EXPECT_EQ(TempFolder::read("run.vpr"), "vesperine input recording\nversion 1\n-\n-\n-\nend 3\n");
    EXPECT_EQ(contentsOf(errors), "");
}

TEST_F(RecordingSessionTest, AFileThatCannotBeWrittenOrReadGetsOneLineAndStatusTwo)
{
    folder.write("junk.vpr", "GIF89a");
    const struct
    {
        std::vector<const char*> arguments;
        const char* line;
    } cases[] = {
        {{"--record", "no-such-folder/run.vpr"}, "vesperine: no-such-folder/run.vpr: cannot be written\n"},
        {{"--replay", "junk.vpr"}, "vesperine: junk.vpr: is not an input recording\n"},
        {{"--replay", "gone.vpr"}, "vesperine: gone.vpr: cannot be opened (No such file or directory)\n"},
        {{"--demo"}, "vesperine: demo/won-game.vpr: cannot be opened (No such file or directory)\n"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.line);
        std::FILE* lines = std::tmpfile();
        RecordingSession session;
        EXPECT_EQ(session.open(commandOf(c.arguments), lines), 2);
        EXPECT_EQ(contentsOf(lines), c.line);
        std::fclose(lines);
    }
}

TEST_F(RecordingSessionTest, AReplayAnnouncesItsEndOnceOnStandardOutput)
{
    folder.write("two.vpr", "vesperine input recording\nversion 1\n-\nh53\nend 2\n");
    RecordingSession session;
    ASSERT_EQ(session.open(commandOf({"--replay", "two.vpr"}), errors), 0);
    session.attach(out);
    GameManager::getInstance().stepWorld();
    EXPECT_EQ(contentsOf(out), "");
    for (int step = 0; step < 3; ++step)
        GameManager::getInstance().stepWorld();
    EXPECT_EQ(session.close(errors), 0);
    EXPECT_EQ(contentsOf(out), "vesperine: replay ended after 2 steps\n");
    EXPECT_EQ(contentsOf(errors), "");
}

// Only the demo gets its captions: one's own game, its recording and its replay show none
TEST_F(RecordingSessionTest, OnlyTheDemoGetsItsCaptions)
{
    folder.write("two.vpr", "vesperine input recording\nversion 1\n-\nh53\nend 2\n");
    const struct
    {
        std::vector<const char*> arguments;
        int captions;
    } cases[] = {{{}, 0}, {{"--record", "new.vpr"}, 0}, {{"--replay", "two.vpr"}, 0}, {{"--demo"}, 1}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.arguments.empty() ? "play" : c.arguments[0]);
        clearWorld();
        RecordingSession session;
        // The demo's recording is the shipped one, relative to the working folder
        if (c.captions == 1)
        {
            std::filesystem::create_directories("demo");
            folder.write(CommandLine::DEMO_FILE, "vesperine input recording\nversion 1\n-\nend 1\n");
        }
        ASSERT_EQ(session.open(commandOf(c.arguments), errors), 0);
        session.attach(out);
        EXPECT_EQ(WorldManager::getInstance().objectsOfType("DemoCaption").getCount(), c.captions);
        session.close(errors);
    }
}
