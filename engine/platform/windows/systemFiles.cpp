#include "systemFiles.h"

#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <sys/stat.h>
#include <windows.h>

namespace
{
// The system's own form of a UTF-8 name: Windows names files in UTF-16
std::wstring wide(const std::string& name)
{
    if (name.empty())
        return std::wstring();
    const int length =
        MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, name.data(), static_cast<int>(name.size()), nullptr, 0);
    if (length <= 0)
        return std::wstring();
    std::wstring converted(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, name.data(), static_cast<int>(name.size()), converted.data(),
                        length);
    return converted;
}

// A file's kind as the system reports it on an open handle: disk files only, not a console,
// a pipe or a device
bool isPlainFile(int descriptor)
{
    const HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(descriptor));
    if (handle == INVALID_HANDLE_VALUE || GetFileType(handle) != FILE_TYPE_DISK)
        return false;
    BY_HANDLE_FILE_INFORMATION information = {};
    return GetFileInformationByHandle(handle, &information) != 0 &&
           (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

} // namespace

int openRegularFile(const std::string& name, std::uint64_t& size)
{
    const std::wstring path = wide(name);
    struct _stat64 kind = {};
    if (path.empty() || _wstat64(path.c_str(), &kind) != 0 || (kind.st_mode & _S_IFMT) != _S_IFREG)
        return -1;
    const int opened = _wopen(path.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
    if (opened < 0)
        return -1;
    if (!isPlainFile(opened) || _fstat64(opened, &kind) != 0 || kind.st_size < 0)
    {
        _close(opened);
        return -1;
    }
    size = static_cast<std::uint64_t>(kind.st_size);
    return opened;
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

void closeFile(int descriptor)
{
    if (descriptor >= 0)
        _close(descriptor);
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

// Opens one name of the log; -1 when it is in use by another game, -2 on any other failure
int openLog(const std::wstring& path)
{
    int descriptor = -1;
    const errno_t failed =
        _wsopen_s(&descriptor, path.c_str(), _O_RDWR | _O_CREAT | _O_TRUNC | _O_BINARY | _O_NOINHERIT, _SH_DENYWR,
                  _S_IREAD | _S_IWRITE);
    if (failed == 0)
        return descriptor;
    return failed == EACCES && GetLastError() == ERROR_SHARING_VIOLATION ? -1 : -2;
}
} // namespace

// A folder, a device name (NUL, CON) or a pipe in the log's place is refused. The file is shared
// for reading only: a second game meanwhile writes a log of its own, "vesperine-2.log" and on,
// so that each keeps a whole log
std::FILE* createLogFile(const char* name)
{
    const std::wstring path = logFolder() + wide(name);
    if (path.empty())
        return nullptr;
    const std::size_t dot = path.find_last_of(L'.');
    int descriptor = openLog(path);
    for (int other = 2; descriptor == -1 && other <= 9 && dot != std::wstring::npos; ++other)
        descriptor = openLog(path.substr(0, dot) + L"-" + std::to_wstring(other) + path.substr(dot));
    if (descriptor < 0)
        return nullptr;
    if (!isPlainFile(descriptor))
    {
        _close(descriptor);
        return nullptr;
    }
    std::FILE* opened = _fdopen(descriptor, "w+b");
    if (opened == nullptr)
        _close(descriptor);
    return opened;
}

std::FILE* openFile(const std::string& name, const char* mode)
{
    const std::wstring path = wide(name);
    const std::wstring wideMode = wide(mode);
    if (path.empty() || wideMode.empty())
        return nullptr;
    return _wfopen(path.c_str(), wideMode.c_str());
}
