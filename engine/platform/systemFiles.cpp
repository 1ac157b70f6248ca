#include "systemFiles.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

int openRegularFile(const std::string& name, std::uint64_t& size)
{
    // Look before opening: opening a named pipe waits for a writer, and some devices act on open
    struct stat kind = {};
    if (name.empty() || stat(name.c_str(), &kind) != 0 || !S_ISREG(kind.st_mode))
        return -1;
    // The name may have been replaced since the look, so the open does not wait either, and the
    // kind is checked again on what was actually opened
    const int opened = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (opened < 0)
        return -1;
    if (fstat(opened, &kind) != 0 || !S_ISREG(kind.st_mode) || kind.st_size < 0)
    {
        ::close(opened);
        return -1;
    }
    size = static_cast<std::uint64_t>(kind.st_size);
    return opened;
}

long long readFile(int descriptor, void* data, std::size_t count)
{
    if (descriptor < 0)
        return -1;
    for (;;)
    {
        const ssize_t got = ::read(descriptor, data, count);
        if (got >= 0)
            return static_cast<long long>(got);
        if (errno != EINTR)
            return -1;
    }
}

long long seekFile(int descriptor, long long position)
{
    if (descriptor < 0 || position < 0 || lseek(descriptor, static_cast<off_t>(position), SEEK_SET) < 0)
        return -1;
    return position;
}

long long tellFile(int descriptor)
{
    return descriptor < 0 ? -1 : static_cast<long long>(lseek(descriptor, 0, SEEK_CUR));
}

void closeFile(int descriptor)
{
    if (descriptor >= 0)
        ::close(descriptor);
}

// Through a symbolic link the log would empty and overwrite whatever file the link points to, and
// a named pipe nobody reads (or a device) would hold the game still once its buffer fills. The open
// itself must not wait, so it does not block, and the kind is then checked on what was opened, not
// on the name.
std::FILE* createLogFile(const char* name)
{
    const int fd = open(name, O_RDWR | O_CREAT | O_TRUNC | O_NOFOLLOW | O_NONBLOCK, 0666);
    if (fd < 0)
        return nullptr;
    struct stat kind = {};
    if (fstat(fd, &kind) != 0 || !S_ISREG(kind.st_mode) || fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0)
    {
        close(fd);
        return nullptr;
    }
    std::FILE* opened = fdopen(fd, "w+");
    if (opened == nullptr)
        close(fd);
    return opened;
}

std::FILE* openFile(const std::string& name, const char* mode)
{
    return std::fopen(name.c_str(), mode);
}
