#pragma once

#include <string>

// Windows names files and passes arguments in UTF-16; the engine keeps text in UTF-8.

/// The system's own form of a UTF-8 name; empty for an empty or ill-formed name.
std::wstring wideName(const std::string& name);
/// UTF-8 of a text of the system's.
std::string utf8Text(const wchar_t* text);
/// Sets errno to the C library's nearest meaning of the system's last error, for a message that
/// tells why a call failed.
void setErrnoFromLastError();
