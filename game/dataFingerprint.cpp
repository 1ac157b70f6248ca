/*
 * Hashes the names and bytes of every regular .txt file in sprites/, in sorted path order, and
 * prints the 64-bit result as hexadecimal.
 */
#include "dataFingerprint.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

namespace
{
// FNV-1a, 64 bits: quick, and plenty to tell one set of files from another
void mix(std::uint64_t& hash, const char* bytes, std::size_t size)
{
    for (std::size_t i = 0; i < size; ++i)
    {
        hash ^= static_cast<unsigned char>(bytes[i]);
        hash *= 0x100000001b3ULL;
    }
}
} // namespace

std::string dataFingerprint()
{
    namespace fs = std::filesystem;
    std::vector<fs::path> files;
    std::error_code error;
    // A listing error stops the scan without any report.
    for (fs::directory_iterator entry("sprites", error), end; !error && entry != end; entry.increment(error))
        if (entry->path().extension() == ".txt" && entry->is_regular_file(error))
            files.push_back(entry->path());
    std::sort(files.begin(), files.end());

    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (const fs::path& file : files)
    {
        const std::string name = file.filename().string();
        // Each name's terminating zero and a zero after each file's bytes are mixed in, which
        // keeps the boundaries fixed: "ab" then "c" hashes apart from "a" then "bc".
        mix(hash, name.c_str(), name.size() + 1);
        std::ifstream in(file, std::ios::binary);
        char chunk[16 * 1024];
        // The last partial chunk fails the read but has a positive gcount, so it is still mixed.
        while (in.read(chunk, sizeof chunk) || in.gcount() > 0)
            mix(hash, chunk, static_cast<std::size_t>(in.gcount()));
        mix(hash, "", 1);
    }
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}
