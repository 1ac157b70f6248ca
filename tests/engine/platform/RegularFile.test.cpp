#include "RegularFile.h"

#include "NotAFile.h"
#include "TempFolder.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// The file check has three parts, each of which alone would hide a fault of another: the look at
// the name before opening, the open that never waits, and the look at what was opened. Each is
// tested on its own here; loading through the resource manager tests them together.

namespace
{
namespace fs = std::filesystem;

bool isOpenDescriptor(int descriptor)
{
    return fcntl(descriptor, F_GETFD) != -1 || errno != EBADF;
}

// Opens the name in a child process, which ends at once when the open returns: true when it did
// within 10 s. An open that waits on a pipe cannot be called off, so it is kept out of this process.
bool opensWithoutWaiting(const std::string& name)
{
    const pid_t child = fork();
    if (child == 0)
    {
        const int opened = RegularFile::openWithoutWaiting(name);
        _exit(opened >= 0 ? 0 : 1);
    }
    for (int waited = 0; waited < 1000; ++waited)
    {
        int status = 0;
        if (waitpid(child, &status, WNOHANG) == child)
            return WIFEXITED(status) && WEXITSTATUS(status) == 0;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    return false;
}
} // namespace

TEST(RegularFile, TheNameIsLookedAtBeforeAnythingIsOpened)
{
    const TempFolder folder;
    folder.write("file.txt", "abc");
    fs::create_symlink("file.txt", "link-to-file");
    fs::create_symlink("missing", "dangling-link");
    EXPECT_TRUE(RegularFile::namesRegularFile("file.txt"));
    EXPECT_TRUE(RegularFile::namesRegularFile("link-to-file"));
    for (const char* name : {"missing", "dangling-link", "", "/dev/null"})
        EXPECT_FALSE(RegularFile::namesRegularFile(name)) << "'" << name << "'";
    for (const auto& [kind, what] : NOT_FILES)
    {
        const std::string name = "not-a-file-" + std::to_string(static_cast<int>(kind));
        ASSERT_NO_FATAL_FAILURE(makeNotAFile(kind, name));
        EXPECT_FALSE(RegularFile::namesRegularFile(name)) << what;
    }
}

TEST(RegularFile, TheOpenNeverWaitsForAWriter)
{
    const TempFolder folder;
    ASSERT_EQ(mkfifo("pipe", 0600), 0);
    // A plain open for reading waits here until something opens the pipe for writing
    EXPECT_TRUE(opensWithoutWaiting("pipe"));
    EXPECT_EQ(RegularFile::openWithoutWaiting("missing"), -1);
}

TEST(RegularFile, WhatWasOpenedIsKeptOnlyWhenItIsARegularFile)
{
    const TempFolder folder;
    folder.write("file.txt", "abcdef");
    fs::create_directory("folder");
    ASSERT_EQ(mkfifo("pipe", 0600), 0);
    const struct
    {
        const char* what;
        int descriptor;
    } refused[] = {
        {"a folder", open("folder", O_RDONLY | O_DIRECTORY)},
        {"a named pipe", open("pipe", O_RDONLY | O_NONBLOCK)},
        {"a device", open("/dev/null", O_RDONLY)},
    };
    for (const auto& opened : refused)
    {
        SCOPED_TRACE(opened.what);
        ASSERT_GE(opened.descriptor, 0);
        RegularFile file;
        EXPECT_FALSE(file.adopt(opened.descriptor));
        EXPECT_FALSE(file.isOpen());
        EXPECT_EQ(file.size(), 0u);
        // Refused, the descriptor is closed, not left behind
        EXPECT_FALSE(isOpenDescriptor(opened.descriptor));
    }

    RegularFile file;
    const int descriptor = open("file.txt", O_RDONLY);
    ASSERT_GE(descriptor, 0);
    EXPECT_TRUE(file.adopt(descriptor));
    EXPECT_TRUE(file.isOpen());
    EXPECT_EQ(file.size(), 6u);
    std::istream stream(&file);
    std::string contents;
    stream >> contents;
    EXPECT_EQ(contents, "abcdef");
}

TEST(RegularFile, OpenTakesARegularFileAndRefusesTheRestAtOnce)
{
    const TempFolder folder;
    folder.write("file.txt", "abc");
    fs::create_directory("folder");
    ASSERT_EQ(mkfifo("pipe", 0600), 0);
    RegularFile file;
    EXPECT_TRUE(file.open("file.txt"));
    EXPECT_EQ(file.size(), 3u);
    // A refused name closes what was open before
    EXPECT_FALSE(file.open("pipe"));
    EXPECT_FALSE(file.isOpen());
    EXPECT_FALSE(file.open("folder"));
    EXPECT_FALSE(file.open("missing"));
    EXPECT_FALSE(file.isOpen());
}
