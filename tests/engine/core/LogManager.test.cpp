/*
 * Tests the shared log, each test in its own temporary folder. startUp opens vesperine.log,
 * writeLog adds one line per call, setFlush(true) puts buffered lines on disk and shutDown closes
 * the log. When a folder, a symbolic link or a named pipe stands in the log's place, startUp is
 * expected to return -1 and later writes to return 1 without blocking. Whatever stands there is
 * expected to be left as it was.
 */
#include "LogManager.h"

#include "TempFolder.h"

#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>

namespace
{
// Each test runs in its own folder and leaves the log closed
class LogManagerTest : public ::testing::Test
{
protected:
    // getInstance hands every test the same instance, so closing it here keeps one test's open
    // file out of the next.
    void TearDown() override { vp::LogManager::getInstance().shutDown(); }
    TempFolder folder;
};
} // namespace

TEST_F(LogManagerTest, StartUpEmptiesAnOldLog)
{
    folder.write("vesperine.log", "left over from a previous run\n");
    EXPECT_EQ(vp::LogManager::getInstance().startUp(), 0);
    // A result of 0 and an empty file show that startUp truncates earlier contents rather than
    // appending to them.
    EXPECT_EQ(TempFolder::read("vesperine.log"), "");
}

TEST_F(LogManagerTest, WritesOneLinePerCallWithoutPrefix)
{
    vp::LogManager& log = vp::LogManager::getInstance();
    log.startUp();
    EXPECT_EQ(log.writeLog("value %d", 3), 0);
    EXPECT_EQ(log.writeLog("%s", ""), 0);
    EXPECT_EQ(log.writeLog(""), 0);
    EXPECT_EQ(log.writeLog("In loop"), 0);
    log.shutDown();
    // Each call adds exactly one newline, so the two empty formats give two empty lines between
    // the others.
    EXPECT_EQ(TempFolder::read("vesperine.log"), "value 3\n\n\nIn loop\n");
}

TEST_F(LogManagerTest, LinesReachTheDiskOnFlushOnly)
{
    vp::LogManager& log = vp::LogManager::getInstance();
    log.startUp();
    log.writeLog("buffered");
    log.setFlush(false);
    // Neither writeLog nor setFlush(false) has put the line on disk; only setFlush(true) does.
    EXPECT_EQ(TempFolder::read("vesperine.log"), "");
    log.setFlush(true);
    EXPECT_EQ(TempFolder::read("vesperine.log"), "buffered\n");
}

TEST_F(LogManagerTest, UnwritableLogLeavesTheProgramRunning)
{
    // A folder in the log's place cannot be opened as a file, even by root
    std::filesystem::create_directory("vesperine.log");
    vp::LogManager& log = vp::LogManager::getInstance();
    EXPECT_EQ(log.startUp(), -1);
    // After a failed startUp, writing reports 1, and flushing and closing are still expected to
    // return normally.
    EXPECT_EQ(log.writeLog("lost"), 1);
    log.setFlush(true);
    log.shutDown();
    EXPECT_TRUE(std::filesystem::is_directory("vesperine.log"));
}

TEST_F(LogManagerTest, ANewLogIsCreatedAsTheStandardLibraryCreatesFiles)
{
    namespace fs = std::filesystem;
    // A file made by fopen gets the permissions the process umask allows, so the comparison below
    // needs no fixed mode.
    std::fclose(std::fopen("made-by-fopen", "w+"));
    vp::LogManager& log = vp::LogManager::getInstance();
    ASSERT_EQ(log.startUp(), 0);
    EXPECT_EQ(log.writeLog("first"), 0);
    log.shutDown();
    // symlink_status looks at the entry itself, so a link in the log's place would fail this
    // check.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status("vesperine.log")));
    EXPECT_EQ(fs::status("vesperine.log").permissions(), fs::status("made-by-fopen").permissions());
    EXPECT_EQ(TempFolder::read("vesperine.log"), "first\n");
}

TEST_F(LogManagerTest, ALinkInTheLogsPlaceIsRefusedAndWhatItPointsToIsKept)
{
    namespace fs = std::filesystem;
    const struct
    {
        const char* what;
        bool targetExists;
    } cases[] = {{"a link to a file", true}, {"a link to nothing", false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        fs::remove("vesperine.log");
        // Both names are cleared first because the previous case leaves its link behind.
        fs::remove("elsewhere.txt");
        if (c.targetExists)
            folder.write("elsewhere.txt", "not the log's to empty\n");
        // In the second case the link dangles, so opening through it would create elsewhere.txt.
        fs::create_symlink("elsewhere.txt", "vesperine.log");

        vp::LogManager& log = vp::LogManager::getInstance();
        EXPECT_EQ(log.startUp(), -1);
        EXPECT_EQ(log.writeLog("In loop"), 1);
        log.setFlush(true);
        log.shutDown();

        EXPECT_TRUE(fs::is_symlink("vesperine.log"));
        EXPECT_EQ(fs::exists("elsewhere.txt"), c.targetExists);
        // The link stays, the target keeps its text, and a missing target is not created.
        EXPECT_EQ(TempFolder::read("elsewhere.txt"), c.targetExists ? "not the log's to empty\n" : "");
    }
}

TEST_F(LogManagerTest, APipeOrAFolderInTheLogsPlaceIsRefusedAsALinkIs)
{
    namespace fs = std::filesystem;
    const struct
    {
        const char* what;
        fs::file_type kind;
    } cases[] = {{"a named pipe", fs::file_type::fifo}, {"a folder", fs::file_type::directory}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // remove_all is used because the previous case may have left a folder.
        fs::remove_all("vesperine.log");
        if (c.kind == fs::file_type::fifo)
            ASSERT_EQ(mkfifo("vesperine.log", 0600), 0);
        else
            fs::create_directory("vesperine.log");

        // A pipe nobody reads would take the first buffer-full of lines and then hold the writer
        vp::LogManager& log = vp::LogManager::getInstance();
        EXPECT_EQ(log.startUp(), -1);
        // The ASSERT stops the loop at the first write that does not return 1, instead of
        // reporting up to 100000 failures.
        for (int i = 0; i < 100000; ++i)
            ASSERT_EQ(log.writeLog("In loop"), 1);
        log.setFlush(true);
        log.shutDown();

        EXPECT_EQ(fs::symlink_status("vesperine.log").type(), c.kind);
    }
}
