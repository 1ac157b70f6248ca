#include "InputRecordWriter.h"

#include "InputRecordReader.h"
#include "TempFolder.h"

#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>
#ifndef _WIN32
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace
{
InputRecord keysAndClick()
{
    InputRecord input;
    input.queueKey(Key::P, KeyboardAction::Pressed);
    input.queueMouse(MouseAction::Moved, MouseButton::Undefined, Vector(10.5f, 2.25f));
    input.queueMouse(MouseAction::Clicked, MouseButton::Right, Vector(10.5f, 2.25f));
    input.queueKey(Key::P, KeyboardAction::Released);
    input.heldKeys = {Key::W, Key::Num0};
    input.heldButtons = {MouseButton::Right};
    input.pointer = Vector(10.5f, 2.25f);
    return input;
}

bool exists(const std::string& name)
{
    std::error_code ignored;
    return std::filesystem::symlink_status(name, ignored).type() != std::filesystem::file_type::not_found;
}
} // namespace

TEST(InputRecordWriter, WritesTheHeaderALinePerStepAndTheEndLine)
{
    const TempFolder folder;
    InputRecordWriter writer;
    ASSERT_EQ(writer.open("steps.vpr"), 0);
    writer.write(InputRecord());
    writer.write(keysAndClick());
    writer.write(InputRecord());
    EXPECT_EQ(writer.getStepCount(), 3);
    ASSERT_EQ(writer.close(), 0);

    EXPECT_EQ(TempFolder::read("steps.vpr"), "vesperine input recording\n"
                                             "version 1\n"
                                             "-\n"
                                             "p46 m10.5,2.25 c1,10.5,2.25 r46 h53 h66 b1 a10.5,2.25\n"
                                             "-\n"
                                             "end 3\n");
}

TEST(InputRecordWriter, WithItsOriginTheHeaderNamesTheProgramAndTheData)
{
    const TempFolder folder;
    InputRecordWriter writer;
    writer.setOrigin("vesperine 9.8.7", "0123456789abcdef");
    ASSERT_EQ(writer.open("made.vpr"), 0);
    writer.write(InputRecord());
    ASSERT_EQ(writer.close(), 0);
    EXPECT_EQ(TempFolder::read("made.vpr"), "vesperine input recording\nversion 2\nprogram vesperine 9.8.7\n"
                                            "data 0123456789abcdef\n-\nend 1\n");
    InputRecordReader reader;
    ASSERT_EQ(reader.open("made.vpr"), 0) << reader.getFault();
    EXPECT_EQ(reader.getProgram(), "vesperine 9.8.7");
    EXPECT_EQ(reader.getDataFingerprint(), "0123456789abcdef");
    EXPECT_EQ(reader.getStepCount(), 1);
}

// Whatever ends the program, the steps written are in the file: each is handed to the system at
// once, and a file killed before its end reads as cut short with every step before
TEST(InputRecordWriter, EachStepIsInTheFileAsSoonAsItIsWrittenAndTheNameComesWithTheFirst)
{
    const TempFolder folder;
    InputRecordWriter writer;
    ASSERT_EQ(writer.open("live.vpr"), 0);
    EXPECT_FALSE(exists("live.vpr")) << "no name before the first step";
    for (int step = 1; step <= 3; ++step)
    {
        SCOPED_TRACE(step);
        writer.write(keysAndClick());
        InputRecordReader reader;
        ASSERT_EQ(reader.open("live.vpr"), 0) << reader.getFault();
        EXPECT_TRUE(reader.isCutShort());
        EXPECT_EQ(reader.getStepCount(), step);
    }
    ASSERT_EQ(writer.close(), 0);
    InputRecordReader reader;
    ASSERT_EQ(reader.open("live.vpr"), 0);
    EXPECT_FALSE(reader.isCutShort());
}

TEST(InputRecordWriter, ARunWithoutAStepLeavesNoFile)
{
    const TempFolder folder;
    {
        InputRecordWriter closed;
        ASSERT_EQ(closed.open("closed.vpr"), 0);
        EXPECT_EQ(closed.close(), 0);
        InputRecordWriter dropped;
        ASSERT_EQ(dropped.open("dropped.vpr"), 0);
    }
    EXPECT_FALSE(exists("closed.vpr"));
    EXPECT_FALSE(exists("dropped.vpr"));
}

TEST(InputRecordWriter, ALongRecordingReadsBackWhole)
{
    const TempFolder folder;
    constexpr int STEPS = 20000;
    {
        InputRecordWriter writer;
        ASSERT_EQ(writer.open("long.vpr"), 0);
        for (int step = 0; step < STEPS; ++step)
            writer.write(step % 7 == 0 ? keysAndClick() : InputRecord());
        // The destructor closes the file and writes the end line
    }
    InputRecordReader reader;
    ASSERT_EQ(reader.open("long.vpr"), 0) << reader.getFault();
    EXPECT_EQ(reader.getStepCount(), STEPS);
    EXPECT_FALSE(reader.isCutShort());
}

// A name already taken is never written over, and a file that cannot be made says why
TEST(InputRecordWriter, ANameTakenOrAFileThatCannotBeMadeIsRefusedWithItsReason)
{
    const TempFolder folder;
    folder.write("saved.vpr", "a saved game\n");
    folder.write("plain-file", "");
    std::filesystem::create_directory("folder.vpr");
    const struct
    {
        const char* path;
        const char* fault;
    } cases[] = {
        {"saved.vpr", "already exists"},
        {"folder.vpr", "is a folder"},
        {"no-such-folder/steps.vpr", "cannot be written (No such file or directory)"},
#ifdef _WIN32
        // Windows tells no file on the way from no folder on the way
        {"plain-file/steps.vpr", "cannot be written (No such file or directory)"},
#else
        // Links need privileges on Windows, and it has no /dev/full
        {"dangling.vpr", "already exists"},
        {"/dev/full", "already exists"},
        {"plain-file/steps.vpr", "cannot be written (Not a directory)"},
#endif
    };
#ifndef _WIN32
    std::filesystem::create_symlink("nowhere/target.vpr", "dangling.vpr");
#endif
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.path);
        InputRecordWriter writer;
        EXPECT_EQ(writer.open(c.path), -1);
        EXPECT_EQ(writer.getFault(), c.fault);
        EXPECT_FALSE(writer.isOpen());
        writer.write(keysAndClick());
        EXPECT_EQ(writer.close(), -1);
    }
    EXPECT_EQ(TempFolder::read("saved.vpr"), "a saved game\n");
    EXPECT_FALSE(exists("nowhere")) << "the link's target was not made";
}

#ifndef _WIN32
// A disk that fills up: the first step that cannot be written is told at once, once, the steps
// before it stay readable, nothing more is written, and close fails however it ends; opened again,
// the writer starts clean. Run in a child process, whose file size limit stands for the full disk.
TEST(InputRecordWriter, AStepLostOnAFullDiskIsToldAtOnceAndMakesCloseFail)
{
    const TempFolder folder;
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        std::signal(SIGXFSZ, SIG_IGN);
        InputRecordWriter writer;
        std::vector<std::string> told;
        writer.setOnFailure([&told](const std::string& fault) { told.push_back(fault); });
        if (writer.open("full.vpr") != 0)
            _exit(10);
        const std::string header = "vesperine input recording\nversion 1\n";
        const std::string line = InputRecordWriter::formatStep(keysAndClick()) + "\n";
        // Room for the header and five steps and a half
        const rlimit limit = {header.size() + 5 * line.size() + line.size() / 2, RLIM_INFINITY};
        setrlimit(RLIMIT_FSIZE, &limit);
        for (int step = 0; step < 5; ++step)
            writer.write(keysAndClick());
        if (!told.empty() || writer.hasFailed())
            _exit(11);
        writer.write(keysAndClick());
        if (told != std::vector<std::string>{"cannot be written (File too large)"} || !writer.hasFailed())
            _exit(12);
        writer.write(InputRecord());
        if (told.size() != 1 || writer.getStepCount() != 5)
            _exit(13);
        if (writer.close() != -1)
            _exit(14);
        // Room again: a new file starts clean
        const rlimit unlimited = {RLIM_INFINITY, RLIM_INFINITY};
        setrlimit(RLIMIT_FSIZE, &unlimited);
        if (writer.open("again.vpr") != 0 || writer.hasFailed() || writer.getFault() != "")
            _exit(15);
        writer.write(InputRecord());
        _exit(writer.close() == 0 ? 0 : 16);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the check that failed, counting from 10";

    InputRecordReader reader;
    ASSERT_EQ(reader.open("full.vpr"), 0) << reader.getFault();
    EXPECT_TRUE(reader.isCutShort());
    EXPECT_EQ(reader.getStepCount(), 5);
    ASSERT_EQ(reader.open("again.vpr"), 0) << reader.getFault();
    EXPECT_EQ(reader.getStepCount(), 1);
}
#endif

// What a signal handler calls before the program ends at once: the end line after the steps, and
// nothing more from close
TEST(InputRecordWriter, FinishedInHasteTheFileIsWhole)
{
    const TempFolder folder;
    InputRecordWriter writer;
    ASSERT_EQ(writer.open("haste.vpr"), 0);
    writer.write(keysAndClick());
    writer.write(InputRecord());
    writer.finishInHaste();
    writer.write(InputRecord());
    EXPECT_EQ(writer.close(), 0);
    InputRecordReader reader;
    ASSERT_EQ(reader.open("haste.vpr"), 0) << reader.getFault();
    EXPECT_FALSE(reader.isCutShort());
    EXPECT_EQ(reader.getStepCount(), 2);
}
