/*
 * Puts one kind of non-regular entry at a name in the working folder, for tests of reading data
 * files. Pipes and sockets come from POSIX calls, and folders and links from std::filesystem. Each
 * failed check ends the test through a fatal GoogleTest assertion.
 */
#include "NotAFile.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

void makeNotAFile(NotAFile kind, const std::string& name)
{
    namespace fs = std::filesystem;
    // Only the link kinds use it: the link points at this sibling, which is made first.
    const std::string target = name + ".target";
    switch (kind)
    {
    case NotAFile::Folder:
        ASSERT_TRUE(fs::create_directory(name));
        break;
    case NotAFile::NamedPipe:
        ASSERT_EQ(mkfifo(name.c_str(), 0600), 0);
        break;
    case NotAFile::Socket:
    {
        const int listening = socket(AF_UNIX, SOCK_STREAM, 0);
        ASSERT_GE(listening, 0);
        sockaddr_un address = {};
        address.sun_family = AF_UNIX;
        // The name must be shorter than sun_path so that a terminating zero fits, and the zeroed
        // address supplies it.
        ASSERT_LT(name.size(), sizeof address.sun_path);
        name.copy(address.sun_path, name.size());
        const int bound = bind(listening, reinterpret_cast<const sockaddr*>(&address), sizeof address);
        // The socket is closed before its bind result is checked, so a failed bind does not leak
        // it; the bound entry stays on disk.
        close(listening);
        ASSERT_EQ(bound, 0);
        break;
    }
    case NotAFile::LinkToANamedPipe:
        ASSERT_EQ(mkfifo(target.c_str(), 0600), 0);
        fs::create_symlink(target, name);
        break;
    case NotAFile::LinkToAnEndlessDevice:
        fs::create_symlink("/dev/zero", name);
        break;
    case NotAFile::LinkToAFolder:
        ASSERT_TRUE(fs::create_directory(target));
        fs::create_symlink(target, name);
        break;
    }
}
