#include "LogManager.h"

#include <cerrno>
#include <cstdarg>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace vp
{

namespace
{
constexpr const char* LOG_FILE_NAME = "vesperine.log";

// Opens as fopen's "w+" does (read and write, created with the usual permissions, emptied), except
// that anything in the log's place other than a plain file is refused: through a symbolic link the
// log would empty and overwrite whatever file the link points to, and a named pipe nobody reads
// (or a device) would hold the game still once its buffer fills. The open itself must not wait, so
// it does not block, and the kind is then checked on what was opened, not on the name.
std::FILE* openLogFile(std::string& fault)
{
    const int fd = open(LOG_FILE_NAME, O_RDWR | O_CREAT | O_TRUNC | O_NOFOLLOW | O_NONBLOCK, 0666);
    if (fd < 0)
    {
        const int error = errno;
        struct stat kind = {};
        if (lstat(LOG_FILE_NAME, &kind) == 0 && S_ISLNK(kind.st_mode))
            fault = "is a link";
        else if (error == EISDIR)
            fault = "is a folder";
        else
            fault = std::string("cannot be written (") + std::strerror(error) + ")";
        return nullptr;
    }
    struct stat kind = {};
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
} // namespace

LogManager& LogManager::getInstance()
{
    static LogManager instance;
    return instance;
}

int LogManager::startUp()
{
    if (file != nullptr)
        std::fclose(file);
    fault.clear();
    file = openLogFile(fault);
    return file != nullptr ? 0 : -1;
}

void LogManager::shutDown()
{
    if (file == nullptr)
        return;
    std::fclose(file);
    file = nullptr;
}

void LogManager::setFlush(bool do_flush)
{
    if (do_flush && file != nullptr)
        std::fflush(file);
}

int LogManager::writeLog(const char* format, ...)
{
    if (file == nullptr)
        return 1;
    // One formatted write of the format with its newline appended
    const std::string line = std::string(format) + "\n";
    va_list args;
    va_start(args, format);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    const int written = std::vfprintf(file, line.c_str(), args);
#pragma GCC diagnostic pop
    va_end(args);
    return written < 0 ? 1 : 0;
}

} // namespace vp
