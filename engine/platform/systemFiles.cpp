/*
 * Wraps POSIX calls for the engine's files. It classifies names and open descriptors by their stat
 * mode, and reads, seeks, writes and closes by descriptor. A reader opens without blocking, checks
 * kindOfOpenFile on what it opened, then calls letReadsWait. Reads and writes retry when a signal
 * interrupts them.
 */
#include "systemFiles.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
FileKind kindOfMode(mode_t mode)
{
    if (S_ISREG(mode))
        return FileKind::RegularFile;
    if (S_ISDIR(mode))
        return FileKind::Folder;
    // Only lstat can report a link, because stat follows it, so kindOfName never returns Link.
    if (S_ISLNK(mode))
        return FileKind::Link;
    return FileKind::Other;
}
} // namespace

FileKind kindOfName(const std::string& name)
{
    struct stat kind = {};
    if (stat(name.c_str(), &kind) != 0)
        return FileKind::Missing;
    return kindOfMode(kind.st_mode);
}

FileKind kindOfNameItself(const std::string& name)
{
    struct stat kind = {};
    if (lstat(name.c_str(), &kind) != 0)
        return FileKind::Missing;
    return kindOfMode(kind.st_mode);
}

bool mayRead(const std::string& name)
{
    return access(name.c_str(), R_OK) == 0;
}

int openForReading(const std::string& name)
{
    // O_NONBLOCK keeps the open of a named pipe from waiting for a writer, and O_CLOEXEC keeps the
    // descriptor out of child processes.
    return ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
}

FileKind kindOfOpenFile(int descriptor, std::uint64_t* size)
{
    struct stat kind = {};
    if (fstat(descriptor, &kind) != 0)
        return FileKind::Missing;
    const FileKind found = kindOfMode(kind.st_mode);
    if (found == FileKind::RegularFile && size != nullptr)
    {
        // A negative st_size is no byte count, so the file is refused as Other rather than wrapped
        // to a huge unsigned size.
        if (kind.st_size < 0)
            return FileKind::Other;
        *size = static_cast<std::uint64_t>(kind.st_size);
    }
    return found;
}

void letReadsWait(int descriptor)
{
    fcntl(descriptor, F_SETFL, fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
}

std::FILE* streamOf(int descriptor, const char* mode)
{
    return fdopen(descriptor, mode);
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
        // EINTR means a signal came before any byte was read, so the read is tried again; 0 comes
        // back as end of file.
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

int closeFile(int descriptor)
{
    return descriptor >= 0 ? ::close(descriptor) : 0;
}

bool writeWhole(int descriptor, const char* bytes, std::size_t size)
{
    while (size > 0)
    {
        const ssize_t written = ::write(descriptor, bytes, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
        {
            // A write of zero bytes sets no errno, so EIO is set; a 10-byte write whose first call
            // takes 4 loops on with the other 6.
            if (written == 0)
                errno = EIO;
            return false;
        }
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

// Through a symbolic link the log would empty and overwrite whatever file the link points to, and
// a named pipe nobody reads (or a device) would hold the game still once its buffer fills. The open
// itself must not wait, so it does not block, and the kind is then checked on what was opened, not
// on the name.
std::FILE* createLogFile(const char* name, std::string& fault)
{
    const int fd = open(name, O_RDWR | O_CREAT | O_TRUNC | O_NOFOLLOW | O_NONBLOCK, 0666);
    if (fd < 0)
    {
        const int error = errno;
        struct stat kind = {};
        // With O_NOFOLLOW a link makes the open fail, so the name itself is looked at to report a
        // link whatever errno says.
        if (lstat(name, &kind) == 0 && S_ISLNK(kind.st_mode))
            fault = "is a link";
        else if (error == EISDIR)
            fault = "is a folder";
        else
            fault = std::string("cannot be written (") + std::strerror(error) + ")";
        return nullptr;
    }
    struct stat kind = {};
    // Blocking is restored only once the file is known to be regular, so later writes wait as a
    // plain file's do.
    if (fstat(fd, &kind) != 0 || !S_ISREG(kind.st_mode) || fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0)
    {
        fault = "is not a plain file";
        close(fd);
        return nullptr;
    }
    std::FILE* opened = fdopen(fd, "w+");
    if (opened == nullptr)
    {
        fault = std::string("cannot be written (") + std::strerror(errno) + ")";
        close(fd);
    }
    return opened;
}
