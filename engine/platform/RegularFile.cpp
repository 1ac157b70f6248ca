#include "RegularFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

RegularFile::~RegularFile()
{
    close();
}

bool RegularFile::open(const std::string& filename)
{
    close();
    if (!namesRegularFile(filename))
        return false;
    // The name may have been replaced since the look, so the open does not wait either, and the
    // kind is checked again on what was actually opened
    const int opened = openWithoutWaiting(filename);
    return opened >= 0 && adopt(opened);
}

bool RegularFile::adopt(int opened)
{
    close();
    struct stat kind = {};
    if (fstat(opened, &kind) != 0 || !S_ISREG(kind.st_mode) || kind.st_size < 0)
    {
        ::close(opened);
        return false;
    }
    descriptor = opened;
    bytes = static_cast<std::uint64_t>(kind.st_size);
    setg(chunk.data(), chunk.data(), chunk.data());
    return true;
}

bool RegularFile::namesRegularFile(const std::string& filename)
{
    struct stat kind = {};
    return !filename.empty() && stat(filename.c_str(), &kind) == 0 && S_ISREG(kind.st_mode);
}

int RegularFile::openWithoutWaiting(const std::string& filename)
{
    return ::open(filename.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
}

void RegularFile::close()
{
    if (descriptor >= 0)
        ::close(descriptor);
    descriptor = -1;
    bytes = 0;
    setg(nullptr, nullptr, nullptr);
}

long long RegularFile::readSome(void* data, std::size_t count)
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

RegularFile::int_type RegularFile::underflow()
{
    if (gptr() < egptr())
        return traits_type::to_int_type(*gptr());
    const long long got = readSome(chunk.data(), chunk.size());
    if (got <= 0)
        return traits_type::eof();
    setg(chunk.data(), chunk.data(), chunk.data() + got);
    return traits_type::to_int_type(*gptr());
}

#if SFML_VERSION_MAJOR >= 3
std::optional<std::size_t> RegularFile::read(void* data, std::size_t count)
{
    const long long got = readSome(data, count);
    if (got < 0)
        return std::nullopt;
    return static_cast<std::size_t>(got);
}

std::optional<std::size_t> RegularFile::seek(std::size_t position)
{
    if (descriptor < 0 || lseek(descriptor, static_cast<off_t>(position), SEEK_SET) < 0)
        return std::nullopt;
    return position;
}

std::optional<std::size_t> RegularFile::tell()
{
    const off_t place = descriptor < 0 ? -1 : lseek(descriptor, 0, SEEK_CUR);
    if (place < 0)
        return std::nullopt;
    return static_cast<std::size_t>(place);
}

std::optional<std::size_t> RegularFile::getSize()
{
    if (descriptor < 0)
        return std::nullopt;
    return static_cast<std::size_t>(bytes);
}
#else
sf::Int64 RegularFile::read(void* data, sf::Int64 count)
{
    if (count < 0)
        return -1;
    return readSome(data, static_cast<std::size_t>(count));
}

sf::Int64 RegularFile::seek(sf::Int64 position)
{
    if (descriptor < 0 || position < 0 || lseek(descriptor, static_cast<off_t>(position), SEEK_SET) < 0)
        return -1;
    return position;
}

sf::Int64 RegularFile::tell()
{
    return descriptor < 0 ? -1 : lseek(descriptor, 0, SEEK_CUR);
}

sf::Int64 RegularFile::getSize()
{
    return descriptor < 0 ? -1 : static_cast<sf::Int64>(bytes);
}
#endif
