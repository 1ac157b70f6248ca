#include "NewFile.h"

#include "systemFiles.h"
#include "systemText.h"

#include <cerrno>
#include <fcntl.h>
#include <io.h>
#include <windows.h>

// Windows cannot give a file made without a name its name later, so the file is made, never over
// anything already there, when its first bytes come: a run that ends before them leaves nothing.

NewFile::~NewFile()
{
    close();
}

NewFile::Start NewFile::make(const std::string& path)
{
    close();
    name = path;
    const std::wstring wide = wideName(path);
    if (wide.empty())
    {
        errno = ENOENT;
        return Start::Failed;
    }
    // Nothing already there is replaced, not even a link that leads nowhere
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES)
        return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0
                   ? Start::FolderThere
                   : Start::NameTaken;
    const DWORD why = GetLastError();
    if (why != ERROR_FILE_NOT_FOUND)
    {
        setErrnoFromLastError();
        return Start::Failed;
    }
    ready = true;
    return Start::Made;
}

bool NewFile::writeFirst(const char* bytes, std::size_t size)
{
    if (!ready || descriptor >= 0)
        return write(bytes, size);
    const HANDLE handle = CreateFileW(wideName(name).c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
    {
        setErrnoFromLastError();
        return false;
    }
    descriptor = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_WRONLY);
    if (descriptor < 0)
    {
        CloseHandle(handle);
        DeleteFileW(wideName(name).c_str());
        errno = EMFILE;
        return false;
    }
    named = true;
    if (write(bytes, size))
        return true;
    // A file without its first step whole is no recording: it goes
    const int error = errno;
    _close(descriptor);
    descriptor = -1;
    DeleteFileW(wideName(name).c_str());
    named = false;
    errno = error;
    return false;
}

bool NewFile::write(const char* bytes, std::size_t size)
{
    if (descriptor < 0)
    {
        errno = EBADF;
        return false;
    }
    return writeWhole(descriptor, bytes, size);
}

int NewFile::close()
{
    const int closed = descriptor >= 0 ? _close(descriptor) : 0;
    descriptor = -1;
    named = false;
    ready = false;
    return closed;
}

void NewFile::discard()
{
    const bool remove = named;
    close();
    if (remove)
        DeleteFileW(wideName(name).c_str());
}
