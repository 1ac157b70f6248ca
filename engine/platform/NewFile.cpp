#include "NewFile.h"

#include "systemFiles.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
std::string folderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}
} // namespace

NewFile::~NewFile()
{
    close();
}

NewFile::Start NewFile::make(const std::string& path)
{
    close();
    name = path;

    // Nothing already there is replaced, not even a link that leads nowhere
    struct stat existing = {};
    if (lstat(path.c_str(), &existing) == 0)
        return S_ISDIR(existing.st_mode) ? Start::FolderThere : Start::NameTaken;
    if (errno != ENOENT)
        return Start::Failed;

    // A file without a name in the folder where it will be, named with the first bytes; where the
    // file system cannot make one, the file is made under its name (and discarded if it stays empty)
    descriptor = ::open(folderOf(path).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    named = false;
    if (descriptor < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL))
    {
        descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        named = descriptor >= 0;
    }
    if (descriptor < 0)
        return Start::Failed;
    ready = true;
    return Start::Made;
}

bool NewFile::writeFirst(const char* bytes, std::size_t size)
{
    if (!write(bytes, size))
        return false;
    if (named)
        return true;
    // The nameless file is linked under its name through its entry in /proc; an existing name is
    // never replaced
    const std::string self = "/proc/self/fd/" + std::to_string(descriptor);
    if (linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) != 0)
        return false;
    named = true;
    return true;
}

bool NewFile::write(const char* bytes, std::size_t size)
{
    return writeWhole(descriptor, bytes, size);
}

int NewFile::close()
{
    const int closed = descriptor >= 0 ? ::close(descriptor) : 0;
    descriptor = -1;
    named = false;
    ready = false;
    return closed;
}

void NewFile::discard()
{
    if (named)
        unlink(name.c_str());
    close();
}
