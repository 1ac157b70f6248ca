#pragma once

#include <cstddef>
#include <string>

/// A new file written from the start, that never replaces anything already there and takes its
/// name only with its first bytes: a run that ends before writing any leaves nothing behind.
/// Where errno is set on a failure, it tells why.
class NewFile
{
public:
    /// What make() found.
    enum class Start : int
    {
        Made = 0,
        /// A folder has the name
        FolderThere,
        /// Something else has the name, a link that leads nowhere too
        NameTaken,
        /// The file cannot be made there (errno tells why)
        Failed,
    };

    NewFile() = default;
    /// Closes the file, if still open.
    ~NewFile();
    NewFile(const NewFile&) = delete;
    NewFile& operator=(const NewFile&) = delete;

    /// Makes ready a new file of that name.
    Start make(const std::string& path);
    /// Writes the file's first bytes and gives it its name: false when a write fails or the name
    /// was taken meanwhile (errno EEXIST).
    bool writeFirst(const char* bytes, std::size_t size);
    /// Writes more bytes after the first: false on a failure. Only plain system calls, so that a
    /// signal handler may use it.
    bool write(const char* bytes, std::size_t size);
    /// Closes the file: 0, or -1 when the system reports a failure.
    int close();
    /// Closes the file and takes away the name it has been given, if any.
    void discard();
    /// Whether a file is made ready and not closed.
    bool isOpen() const { return ready; }

private:
    std::string name;
    int descriptor = -1;
    // The file has its name in the folder
    bool named = false;
    bool ready = false;
};
