/*
 * Tests a session that the command line sets to do one of four things: play without recording,
 * record each world step's input to a file, replay such a file, or replay the demo file. A session
 * is used in a fixed order: open with the parsed command line and an error stream, attach an
 * output stream and an error stream, step the world, then close, which returns the final status.
 * open reports a file it refuses with exactly one line and status 2. A recording that can no
 * longer be written is reported at once, and close then returns 1. The fixture supplies a
 * temporary working folder and two temporary streams, which contentsOf reads back.
 */
#include "RecordingSession.h"

#include "GameManager.h"
#include "InputManager.h"
#include "TempFolder.h"
#include "WorldFixture.h"
#include "WorldManager.h"

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>
#ifndef _WIN32
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#endif

namespace
{
CommandLine commandOf(std::vector<const char*> arguments)
{
    // The program's name goes first, as argv[0] would in a real run.
    arguments.insert(arguments.begin(), "vesperine");
    return CommandLine(static_cast<int>(arguments.size()), arguments.data());
}

std::string contentsOf(std::FILE* file)
{
    std::string text;
    // The stream is rewound before reading, so each call returns everything written so far; the
    // full-disk test relies on this when it compares two reads.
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
        // The input manager is a singleton that outlives each test, so its source and recorder are
        // reset to null here.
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
    // With no arguments the game just plays: status 0 and nothing on either stream.
    EXPECT_EQ(session.open(commandOf({}), errors), 0);
    session.attach(out, errors);
    GameManager::getInstance().stepWorld();
    EXPECT_EQ(session.close(errors), 0);
    EXPECT_EQ(contentsOf(out) + contentsOf(errors), "");
}

TEST_F(RecordingSessionTest, RecordingWritesEveryStepOfTheRun)
{
    RecordingSession session;
    ASSERT_EQ(session.open(commandOf({"--record", "run.vpr"}), errors), 0);
    session.attach(out, errors);
    for (int step = 0; step < 3; ++step)
        GameManager::getInstance().stepWorld();
    EXPECT_EQ(session.close(errors), 0);
    // The data fingerprint is 16 characters long, and the same value appears on the header's data
    // line.
    EXPECT_EQ(session.getDataFingerprint().size(), 16U);
    // After the header, each step adds one line, here "-" for a step with no input, and the last
    // line counts the steps: 3 steps give three "-" lines and "end 3".
    EXPECT_EQ(TempFolder::read("run.vpr"), "vesperine input recording\nversion 2\nprogram vesperine 1.1.0\ndata " +
                                               session.getDataFingerprint() + "\n-\n-\n-\nend 3\n");
    EXPECT_EQ(contentsOf(errors), "");
}

// A run that ends before its first step leaves no file
TEST_F(RecordingSessionTest, ARecordingThatNeverStartedLeavesNoFile)
{
    {
        // This session is destroyed after open without being attached, while the one below is
        // attached but closed before any step; neither may leave a file.
        RecordingSession session;
        ASSERT_EQ(session.open(commandOf({"--record", "unused.vpr"}), errors), 0);
    }
    RecordingSession session;
    ASSERT_EQ(session.open(commandOf({"--record", "unstarted.vpr"}), errors), 0);
    session.attach(out, errors);
    EXPECT_EQ(session.close(errors), 0);
    EXPECT_EQ(TempFolder::read("unused.vpr") + TempFolder::read("unstarted.vpr"), "");
    EXPECT_FALSE(std::filesystem::exists("unused.vpr"));
    EXPECT_FALSE(std::filesystem::exists("unstarted.vpr"));
    EXPECT_EQ(contentsOf(errors), "");
}

TEST_F(RecordingSessionTest, AFileThatCannotBeWrittenOrReadGetsOneLineAndStatusTwo)
{
    // Four fixtures are set up: a file that is not a recording, an existing recording, a log with
    // content, and a plain folder.
    folder.write("junk.vpr", "GIF89a");
    folder.write("best.vpr", "vesperine input recording\nversion 1\nh53\nend 1\n");
    folder.write("vesperine.log", "in run\n");
    std::filesystem::create_directory("logs");
#ifndef _WIN32
    // A named pipe gives a path that exists but is not a plain file.
    ASSERT_EQ(mkfifo("pipe.vpr", 0600), 0);
#endif
    const struct
    {
        std::vector<const char*> arguments;
        const char* line;
    } cases[] = {
        {{"--record", "no-such-folder/run.vpr"},
         "vesperine: no-such-folder/run.vpr: cannot be written (No such file or directory)\n"},
        {{"--record", "best.vpr"},
         "vesperine: best.vpr: already exists; give the recording another name, or remove the file first\n"},
#ifndef _WIN32
        // Windows keeps its pipes outside the folders
        {{"--record", "pipe.vpr"},
         "vesperine: pipe.vpr: already exists; give the recording another name, or remove the file first\n"},
#endif
        {{"--record", "logs"}, "vesperine: logs: is a folder\n"},
        {{"--record", "vesperine.log"},
         "vesperine: vesperine.log: is the game's log; give the recording another name\n"},
        {{"--record", "logs/../vesperine.log"},
         "vesperine: logs/../vesperine.log: is the game's log; give the recording another name\n"},
#ifdef _WIN32
        {{"--replay", "NUL"}, "vesperine: NUL: is not a plain file\n"},
#else
        {{"--replay", "pipe.vpr"}, "vesperine: pipe.vpr: is not a plain file\n"},
#endif
        {{"--replay", "junk.vpr"}, "vesperine: junk.vpr: is not an input recording\n"},
        {{"--replay", "gone.vpr"}, "vesperine: gone.vpr: cannot be opened (No such file or directory)\n"},
        {{"--demo"}, "vesperine: demo/won-game.vpr: cannot be opened (No such file or directory)\n"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.line);
        std::FILE* lines = std::tmpfile();
        RecordingSession session;
        // Every refusal happens in open itself, giving status 2 and exactly the expected line.
        EXPECT_EQ(session.open(commandOf(c.arguments), lines), 2);
        EXPECT_EQ(contentsOf(lines), c.line);
        std::fclose(lines);
    }
    // Refusing to record over an existing file or the log must leave both exactly as they were.
    EXPECT_EQ(TempFolder::read("best.vpr"), "vesperine input recording\nversion 1\nh53\nend 1\n");
    EXPECT_EQ(TempFolder::read("vesperine.log"), "in run\n");
}

// The log is no recording even before it exists
TEST_F(RecordingSessionTest, TheLogIsRefusedAsARecordingBeforeItIsMadeToo)
{
    RecordingSession session;
    // The "./" prefix shows that the log is recognised by its resolved path, even though no log
    // file exists in this folder.
    EXPECT_EQ(session.open(commandOf({"--record", "./vesperine.log"}), errors), 2);
    EXPECT_EQ(contentsOf(errors), "vesperine: ./vesperine.log: is the game's log; give the recording another name\n");
}

// A recording cut short (the program killed while recording) plays up to its last whole step,
// with one line saying so; one made with other data plays with a line too (another version alone
// says nothing: every release would otherwise speak up on the shipped demo)
TEST_F(RecordingSessionTest, ACutOrForeignRecordingIsNamedOnOneLineAndPlaysAllTheSame)
{
    // The sprite file makes up part of the data that the fingerprint covers; changing it later
    // shows the fingerprint changing with it.
    folder.write("sprites/wall.txt", "frames 1\n");
    RecordingSession recorder;
    ASSERT_EQ(recorder.open(commandOf({"--record", "here.vpr"}), errors), 0);
    const std::string here = recorder.getDataFingerprint();
    const std::string header = "vesperine input recording\nversion 2\nprogram vesperine 1.1.0\ndata " + here + "\n";
    folder.write("same.vpr", header + "h53\nend 1\n");
    // Two whole step lines and an unfinished third one mean that the replay runs 2 steps and
    // reports the cut once.
    folder.write("cut.vpr", header + "h53\nh53\nh5");
    folder.write("older.vpr",
                 "vesperine input recording\nversion 2\nprogram vesperine 0.9.0\ndata " + here + "\nh53\nend 1\n");
    folder.write("elsewhere.vpr",
                 "vesperine input recording\nversion 2\nprogram vesperine 1.1.0\ndata 0\nh53\nend 1\n");
    folder.write("first.vpr", "vesperine input recording\nversion 1\nh53\nend 1\n");
    const struct
    {
        const char* name;
        std::string line;
        int steps;
    } cases[] = {
        {"same.vpr", "", 1},
        {"first.vpr", "", 1},
        {"cut.vpr", "vesperine: cut.vpr: was cut short after 2 steps; it plays up to there\n", 2},
        {"older.vpr", "", 1},
        {"elsewhere.vpr",
         "vesperine: elsewhere.vpr: was made by vesperine 1.1.0 with other data than this game's; the replay may go "
         "another way\n",
         1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::FILE* lines = std::tmpfile();
        std::FILE* ends = std::tmpfile();
        RecordingSession session;
        ASSERT_EQ(session.open(commandOf({"--replay", c.name}), lines), 0);
        session.attach(ends, lines);
        // The world runs one step more than the recording holds, so the replay reaches its end and
        // reports it.
        for (int step = 0; step <= c.steps; ++step)
            GameManager::getInstance().stepWorld();
        EXPECT_EQ(session.close(lines), 0);
        EXPECT_EQ(contentsOf(lines), c.line);
        EXPECT_EQ(contentsOf(ends), "vesperine: replay ended after " + std::to_string(c.steps) + " steps\n");
        std::fclose(lines);
        std::fclose(ends);
    }

    // A sprite changed since the recording was made
    folder.write("sprites/wall.txt", "frames 2\n");
    std::FILE* lines = std::tmpfile();
    RecordingSession session;
    ASSERT_EQ(session.open(commandOf({"--replay", "same.vpr"}), lines), 0);
    // Editing the sprite changed the fingerprint, so a recording that was accepted silently above
    // is now reported as made with other data.
    EXPECT_NE(session.getDataFingerprint(), here);
    EXPECT_EQ(contentsOf(lines), "vesperine: same.vpr: was made by vesperine 1.1.0 with other data than this game's; "
                                 "the replay may go another way\n");
    std::fclose(lines);
}

TEST_F(RecordingSessionTest, AReplayAnnouncesItsEndOnceOnStandardOutput)
{
    folder.write("two.vpr", "vesperine input recording\nversion 1\n-\nh53\nend 2\n");
    RecordingSession session;
    ASSERT_EQ(session.open(commandOf({"--replay", "two.vpr"}), errors), 0);
    session.attach(out, errors);
    // One step into a two-step replay, the end has not been reached and nothing is written yet.
    GameManager::getInstance().stepWorld();
    EXPECT_EQ(contentsOf(out), "");
    for (int step = 0; step < 3; ++step)
        GameManager::getInstance().stepWorld();
    EXPECT_EQ(session.close(errors), 0);
    // Four steps ran in total, but the end of a two-step replay is announced only once, with its
    // own count.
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
        // The world is cleared for each case, so no caption from an earlier case is counted.
        clearWorld();
        RecordingSession session;
        // The demo's recording is the shipped one, relative to the working folder
        if (c.captions == 1)
        {
            std::filesystem::create_directories("demo");
            folder.write(CommandLine::DEMO_FILE, "vesperine input recording\nversion 1\n-\nend 1\n");
        }
        ASSERT_EQ(session.open(commandOf(c.arguments), errors), 0);
        session.attach(out, errors);
        EXPECT_EQ(WorldManager::getInstance().objectsOfType("DemoCaption").getCount(), c.captions);
        // The status is not checked here; closing only ends the session before the next case.
        session.close(errors);
    }
}

#ifndef _WIN32
// A recording that cannot be written further (the disk full) is named at once, on one line, and
// the game goes on; the run then ends with status 1 and no second line. Run in a child process,
// whose file size limit stands for the full disk.
TEST_F(RecordingSessionTest, AFullDiskIsToldAtOnceAndTheRunEndsWithStatusOne)
{
    // Running in a child process confines the file size limit and the _exit calls to that process.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        // With SIGXFSZ ignored, going past the limit makes the write fail with "File too large"
        // instead of killing the process.
        std::signal(SIGXFSZ, SIG_IGN);
        RecordingSession session;
        if (session.open(commandOf({"--record", "full.vpr"}), errors) != 0)
            _exit(10);
        session.attach(out, errors);
        // The limit holds for every file: the recording is made longer than the line to be told
        for (int step = 0; step < 100; ++step)
            GameManager::getInstance().stepWorld();
        // The limit is set to the recording's current size, so the next step's write fails while
        // the shorter error line still fits.
        const rlimit limit = {static_cast<rlim_t>(TempFolder::read("full.vpr").size()), RLIM_INFINITY};
        setrlimit(RLIMIT_FSIZE, &limit);
        GameManager::getInstance().stepWorld();
        const std::string told = contentsOf(errors);
        if (told != "vesperine: full.vpr: cannot be written (File too large); the game goes on, recording no more\n")
            _exit(11);
        // One more step after the failure must add no second line, and close then returns 1.
        GameManager::getInstance().stepWorld();
        if (session.close(errors) != 1 || contentsOf(errors) != told)
            _exit(12);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // A child killed by a signal does not count as exited, so this check catches a crash as well.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the check that failed, counting from 10";
}
#endif
