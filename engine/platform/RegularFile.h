#pragma once

#include <SFML/System/InputStream.hpp>
#include <array>
#include <cstdint>
#include <optional>
#include <streambuf>
#include <string>

/// A data file opened for reading only when it is a regular file (links followed): a folder, a
/// named pipe, a socket or a device is refused at once, without waiting on it or reading from it.
/// Read it either as a C++ stream buffer (std::istream) or as an SFML input stream, not both.
class RegularFile : public sf::InputStream, public std::streambuf
{
public:
    RegularFile() = default;
    ~RegularFile() override;
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;

    /// Opens the file, closing any held before. True when it is a regular file and now open.
    bool open(const std::string& filename);
    /// Takes an open descriptor, closing any file held before: kept when it is a regular file,
    /// closed at once otherwise. True when kept.
    bool adopt(int opened);

    /// Whether the name is that of a regular file (links followed), told without opening it:
    /// opening a named pipe waits for a writer, and some devices act on open.
    static bool namesRegularFile(const std::string& filename);
    /// Opens the name for reading without waiting, whatever it is: a descriptor, or -1.
    static int openWithoutWaiting(const std::string& filename);
    /// Whether a file is open.
    bool isOpen() const { return descriptor >= 0; }
    /// The size of the open file in bytes; 0 when none is open.
    std::uint64_t size() const { return bytes; }

#if SFML_VERSION_MAJOR >= 3
    std::optional<std::size_t> read(void* data, std::size_t count) override;
    std::optional<std::size_t> seek(std::size_t position) override;
    std::optional<std::size_t> tell() override;
    std::optional<std::size_t> getSize() override;
#else
    sf::Int64 read(void* data, sf::Int64 count) override;
    sf::Int64 seek(sf::Int64 position) override;
    sf::Int64 tell() override;
    sf::Int64 getSize() override;
#endif

protected:
    int_type underflow() override;

private:
    void close();
    // Reads up to count bytes at the current place; the count read, or -1 on an error
    long long readSome(void* data, std::size_t count);

    int descriptor = -1;
    std::uint64_t bytes = 0;
    // The stream buffer's window onto the file
    std::array<char, 4096> chunk{};
};
