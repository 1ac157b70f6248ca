#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

// The engine's files, named in UTF-8, opened in the system's own way. A descriptor is the C
// library's: -1 for none. Where a call fails, errno tells why.

/// What a name or an open file is.
enum class FileKind : int
{
    /// Nothing there, or nothing that can be looked at (errno tells why)
    Missing = 0,
    RegularFile,
    Folder,
    /// A symbolic link, when the look does not follow links
    Link,
    /// A named pipe, a socket, a device
    Other,
};

/// What the name is, links followed.
FileKind kindOfName(const std::string& name);
/// What the name itself is, a link not followed (a link that leads nowhere is a Link).
FileKind kindOfNameItself(const std::string& name);
/// Whether this program may read the file of that name.
bool mayRead(const std::string& name);

/// Opens the name for reading whatever it is, without waiting on it (opening a named pipe waits
/// for a writer, and some devices act on open): a descriptor, or -1.
int openForReading(const std::string& name);
/// What the open file is, and its size in bytes when it is a regular file (size may be null);
/// Missing when it cannot be told.
FileKind kindOfOpenFile(int descriptor, std::uint64_t* size);
/// Lets reads of a descriptor from openForReading wait again, as reads of a plain file do.
void letReadsWait(int descriptor);
/// A stream over the descriptor, which the stream then owns (std::fclose closes both); null when
/// none can be made (the descriptor is then still open).
std::FILE* streamOf(int descriptor, const char* mode);
/// Reads up to count bytes at the file's place: the count read, or -1 on an error.
long long readFile(int descriptor, void* data, std::size_t count);
/// Moves the file's place to position from its start: position, or -1 on an error.
long long seekFile(int descriptor, long long position);
/// The file's place from its start, or -1 on an error.
long long tellFile(int descriptor);
/// Closes the descriptor: 0, or -1 when the system reports a failure (of writing, too).
int closeFile(int descriptor);

/// Writes all of it, as far as the system lets: false on a failure. Only plain system calls, so
/// that a signal handler may use it.
bool writeWhole(int descriptor, const char* bytes, std::size_t size);

/// Creates or empties the log file and opens it as fopen's "w+" does, refusing anything in its
/// place that is not a plain file; null when refused or failed, with why in a few words in fault
/// ("is a link", "is a folder", "is not a plain file", "cannot be written (reason)").
std::FILE* createLogFile(const char* name, std::string& fault);
