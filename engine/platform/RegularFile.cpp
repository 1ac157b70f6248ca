/*
 * Reads a regular file both as a stream buffer, refilled a chunk at a time, and through the read,
 * seek, tell and size calls of the window library's major version. open and adopt turn away
 * anything that is not a regular file.
 */
#include "RegularFile.h"

#include "systemFiles.h"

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
    // adopt closes a descriptor it turns away, so nothing is left open on failure.
    return opened >= 0 && adopt(opened);
}

bool RegularFile::adopt(int opened)
{
    close();
    std::uint64_t size = 0;
    if (kindOfOpenFile(opened, &size) != FileKind::RegularFile)
    {
        closeFile(opened);
        return false;
    }
    descriptor = opened;
    // The size is taken once here; getSize reports it even if the file grows later.
    bytes = size;
    // An empty get area makes the first character read go through underflow.
    setg(chunk.data(), chunk.data(), chunk.data());
    return true;
}

bool RegularFile::namesRegularFile(const std::string& filename)
{
    return !filename.empty() && kindOfName(filename) == FileKind::RegularFile;
}

int RegularFile::openWithoutWaiting(const std::string& filename)
{
    return openForReading(filename);
}

void RegularFile::close()
{
    closeFile(descriptor);
    descriptor = -1;
    bytes = 0;
    // Without this, bytes left in the chunk could still be read after close.
    setg(nullptr, nullptr, nullptr);
}

long long RegularFile::readSome(void* data, std::size_t count)
{
    return readFile(descriptor, data, count);
}

RegularFile::int_type RegularFile::underflow()
{
    if (gptr() < egptr())
        return traits_type::to_int_type(*gptr());
    const long long got = readSome(chunk.data(), chunk.size());
    // The end of the file and a failed read both end the stream.
    if (got <= 0)
        return traits_type::eof();
    // A read of 10 bytes makes chunk[0] to chunk[9] the readable area.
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
    if (seekFile(descriptor, static_cast<long long>(position)) < 0)
        return std::nullopt;
    // The position asked for is reported as reached.
    return position;
}

std::optional<std::size_t> RegularFile::tell()
{
    const long long place = tellFile(descriptor);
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
    // A negative count is refused instead of becoming a huge size.
    if (count < 0)
        return -1;
    return readSome(data, static_cast<std::size_t>(count));
}

sf::Int64 RegularFile::seek(sf::Int64 position)
{
    return seekFile(descriptor, position);
}

sf::Int64 RegularFile::tell()
{
    return tellFile(descriptor);
}

sf::Int64 RegularFile::getSize()
{
    return descriptor < 0 ? -1 : static_cast<sf::Int64>(bytes);
}
#endif
