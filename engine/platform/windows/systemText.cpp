/*
 * Converts text between UTF-8 and the system's UTF-16, and maps the system's last error to errno.
 * Each conversion makes two calls: one with no buffer to learn the length, then one that fills a
 * string of that length.
 */
#include "systemText.h"

#include <cerrno>
#include <windows.h>

std::wstring wideName(const std::string& name)
{
    if (name.empty())
        return std::wstring();
    // MB_ERR_INVALID_CHARS makes ill-formed UTF-8 yield 0, so the name comes back empty, which
    // callers treat as no such file.
    const int length =
        MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, name.data(), static_cast<int>(name.size()), nullptr, 0);
    if (length <= 0)
        return std::wstring();
    std::wstring converted(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, name.data(), static_cast<int>(name.size()), converted.data(),
                        length);
    return converted;
}

std::string utf8Text(const wchar_t* text)
{
    // Passing -1 counts the terminating null, so L"ab" gives 3. A result of 1 or less means empty
    // text or failure.
    const int length = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (length <= 1)
        return std::string();
    std::string converted(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, converted.data(), length, nullptr, nullptr);
    // Drops the null that the conversion wrote into the string's last character.
    converted.pop_back();
    return converted;
}

void setErrnoFromLastError()
{
    switch (GetLastError())
    {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
        errno = ENOENT;
        break;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_WRITE_PROTECT:
        errno = EACCES;
        break;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        errno = EEXIST;
        break;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        errno = ENOSPC;
        break;
    case ERROR_TOO_MANY_OPEN_FILES:
        errno = EMFILE;
        break;
    case ERROR_FILENAME_EXCED_RANGE:
        errno = ENAMETOOLONG;
        break;
    case ERROR_DIRECTORY:
        errno = ENOTDIR;
        break;
    // Any error not listed above is reported as EIO.
    default:
        errno = EIO;
        break;
    }
}
