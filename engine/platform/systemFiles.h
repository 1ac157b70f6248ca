#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

// The engine's files, named in UTF-8, opened in the system's own way. A descriptor is the C
// library's: -1 for none.

/// Opens the file for reading when it is a regular file (links followed), without waiting on it:
/// a folder, a named pipe, a socket or a device is refused. The descriptor and its size in bytes,
/// or -1 (size untouched).
int openRegularFile(const std::string& name, std::uint64_t& size);
/// Reads up to count bytes at the file's place: the count read, or -1 on an error.
long long readFile(int descriptor, void* data, std::size_t count);
/// Moves the file's place to position from its start: position, or -1 on an error.
long long seekFile(int descriptor, long long position);
/// The file's place from its start, or -1 on an error.
long long tellFile(int descriptor);
/// Closes the descriptor.
void closeFile(int descriptor);

/// Creates or empties the log file and opens it as fopen's "w+" does, refusing anything in its
/// place that is not a plain file (a link, a named pipe, a device); null when refused or failed.
std::FILE* createLogFile(const char* name);

/// std::fopen for a file named in UTF-8.
std::FILE* openFile(const std::string& name, const char* mode);
