#include "systemFiles.h"

#include "systemText.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <sys/stat.h>
#include <windows.h>

namespace
{
// What an open handle is: a file on a disk or a folder, or else a console, a pipe or a device
FileKind kindOfHandle(HANDLE handle, std::uint64_t* size)
{
    if (handle == INVALID_HANDLE_VALUE)
    {
        errno = EBADF;
        return FileKind::Missing;
    }
    if (GetFileType(handle) != FILE_TYPE_DISK)
        return FileKind::Other;
    BY_HANDLE_FILE_INFORMATION information = {};
    if (GetFileInformationByHandle(handle, &information) == 0)
    {
        setErrnoFromLastError();
        return FileKind::Missing;
    }
    if ((information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return FileKind::Folder;
    if (size != nullptr)
        *size = (static_cast<std::uint64_t>(information.nFileSizeHigh) << 32) | information.nFileSizeLow;
    return FileKind::RegularFile;
}

FileKind kindOfAttributes(DWORD attributes)
{
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return FileKind::Folder;
    if ((attributes & FILE_ATTRIBUTE_DEVICE) != 0)
        return FileKind::Other;
    return FileKind::RegularFile;
}
} // namespace

FileKind kindOfName(const std::string& name)
{
    const std::wstring path = wideName(name);
    struct _stat64 kind = {};
    if (path.empty())
    {
        errno = ENOENT;
        return FileKind::Missing;
    }
    if (_wstat64(path.c_str(), &kind) != 0)
        return FileKind::Missing;
    switch (kind.st_mode & _S_IFMT)
    {
    case _S_IFREG:
        return FileKind::RegularFile;
    case _S_IFDIR:
        return FileKind::Folder;
    default:
        return FileKind::Other;
    }
}

FileKind kindOfNameItself(const std::string& name)
{
    const std::wstring path = wideName(name);
    if (path.empty())
    {
        errno = ENOENT;
        return FileKind::Missing;
    }
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
    {
        setErrnoFromLastError();
        return FileKind::Missing;
    }
    if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0)
        return FileKind::Link;
    return kindOfAttributes(attributes);
}

bool mayRead(const std::string& name)
{
    const std::wstring path = wideName(name);
    return !path.empty() && _waccess(path.c_str(), 4) == 0;
}

int openForReading(const std::string& name)
{
    // Folders open too (as they do elsewhere), so that what was opened can be told; opening never
    // waits here
    const std::wstring path = wideName(name);
    if (path.empty())
    {
        errno = ENOENT;
        return -1;
    }
    const HANDLE handle =
        CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
    {
        setErrnoFromLastError();
        return -1;
    }
    const int descriptor = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_RDONLY);
    if (descriptor < 0)
        CloseHandle(handle);
    return descriptor;
}

FileKind kindOfOpenFile(int descriptor, std::uint64_t* size)
{
    return kindOfHandle(reinterpret_cast<HANDLE>(_get_osfhandle(descriptor)), size);
}

void letReadsWait(int /*descriptor*/) {}

std::FILE* streamOf(int descriptor, const char* mode)
{
    return _fdopen(descriptor, mode);
}

long long readFile(int descriptor, void* data, std::size_t count)
{
    if (descriptor < 0)
        return -1;
    // The C library reads at most INT_MAX bytes a call
    const unsigned int asked = count > 0x40000000u ? 0x40000000u : static_cast<unsigned int>(count);
    return _read(descriptor, data, asked);
}

long long seekFile(int descriptor, long long position)
{
    if (descriptor < 0 || position < 0 || _lseeki64(descriptor, position, SEEK_SET) < 0)
        return -1;
    return position;
}

long long tellFile(int descriptor)
{
    return descriptor < 0 ? -1 : _telli64(descriptor);
}

int closeFile(int descriptor)
{
    return descriptor >= 0 ? _close(descriptor) : 0;
}

bool writeWhole(int descriptor, const char* bytes, std::size_t size)
{
    while (size > 0)
    {
        const unsigned int asked = size > 0x40000000u ? 0x40000000u : static_cast<unsigned int>(size);
        const int written = _write(descriptor, bytes, asked);
        if (written <= 0)
        {
            if (written == 0)
                errno = EIO;
            return false;
        }
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

namespace
{
// The folder the log goes to: the working folder, except for an installed game (its folder holds
// the installer's uninstall.exe), whose folder is not the player's to write: the player's own
// %LOCALAPPDATA%\Vesperine then, made when missing
std::wstring logFolder()
{
    wchar_t program[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameW(nullptr, program, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return std::wstring();
    std::wstring folder(program, length);
    folder.erase(folder.find_last_of(L"\\/") + 1);
    if (GetFileAttributesW((folder + L"uninstall.exe").c_str()) == INVALID_FILE_ATTRIBUTES)
        return std::wstring();
    wchar_t appData[MAX_PATH] = {};
    const DWORD found = GetEnvironmentVariableW(L"LOCALAPPDATA", appData, MAX_PATH);
    if (found == 0 || found >= MAX_PATH)
        return std::wstring();
    const std::wstring own = std::wstring(appData) + L"\\Vesperine";
    CreateDirectoryW(own.c_str(), nullptr);
    return own + L"\\";
}

// Opens one name of the log: a descriptor, -1 when it is in use by another game, or -2 on any
// other failure (errno tells why)
int openLog(const std::wstring& path)
{
    int descriptor = -1;
    const errno_t failed =
        _wsopen_s(&descriptor, path.c_str(), _O_RDWR | _O_CREAT | _O_TRUNC | _O_BINARY | _O_NOINHERIT, _SH_DENYWR,
                  _S_IREAD | _S_IWRITE);
    if (failed == 0)
        return descriptor;
    const bool inUse = failed == EACCES && GetLastError() == ERROR_SHARING_VIOLATION;
    errno = failed;
    return inUse ? -1 : -2;
}

// Why the log's name cannot be taken, told from what is there: empty when nothing tells
std::string whatIsThere(const std::wstring& path)
{
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return std::string();
    if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0)
        return "is a link";
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return "is a folder";
    return std::string();
}
} // namespace

// A link, a folder, a device name (NUL, CON) or a pipe in the log's place is refused. The file is
// shared for reading only: a second game meanwhile writes a log of its own, "vesperine-2.log" and
// on, so that each keeps a whole log
std::FILE* createLogFile(const char* name, std::string& fault)
{
    const std::wstring path = logFolder() + wideName(name);
    if (path.empty())
    {
        fault = std::string("cannot be written (") + std::strerror(ENOENT) + ")";
        return nullptr;
    }
    // Through a link the log would empty whatever file it leads to
    if (const std::string there = whatIsThere(path); !there.empty())
    {
        fault = there;
        return nullptr;
    }
    const std::size_t dot = path.find_last_of(L'.');
    int descriptor = openLog(path);
    for (int other = 2; descriptor == -1 && other <= 9 && dot != std::wstring::npos; ++other)
    {
        const std::wstring otherPath = path.substr(0, dot) + L"-" + std::to_wstring(other) + path.substr(dot);
        if (!whatIsThere(otherPath).empty())
            continue;
        descriptor = openLog(otherPath);
    }
    if (descriptor < 0)
    {
        fault = std::string("cannot be written (") + std::strerror(errno) + ")";
        return nullptr;
    }
    if (kindOfOpenFile(descriptor, nullptr) != FileKind::RegularFile)
    {
        fault = "is not a plain file";
        _close(descriptor);
        return nullptr;
    }
    std::FILE* opened = _fdopen(descriptor, "w+b");
    if (opened == nullptr)
    {
        fault = std::string("cannot be written (") + std::strerror(errno) + ")";
        _close(descriptor);
    }
    return opened;
}
