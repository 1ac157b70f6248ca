#include "InputRecordWriter.h"

#include "inputRecordingFormat.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// Nine significant digits bring every float back exactly
void appendCell(std::string& line, Vector cell)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.9g,%.9g", static_cast<double>(cell.getX()), static_cast<double>(cell.getY()));
    line += text;
}

void appendToken(std::string& line, char tag, int value)
{
    if (!line.empty())
        line += ' ';
    line += tag;
    line += std::to_string(value);
}

std::string folderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Writes all of it, as far as the system lets; false on a failure (errno tells which). Only plain
// system calls, so that a signal handler may use it.
bool writeWhole(int descriptor, const char* bytes, std::size_t size)
{
    while (size > 0)
    {
        const ssize_t written = ::write(descriptor, bytes, size);
        if (written < 0 && errno == EINTR)
            continue;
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
} // namespace

InputRecordWriter::~InputRecordWriter()
{
    close();
}

void InputRecordWriter::setOrigin(std::string programName, std::string dataFingerprint)
{
    program = std::move(programName);
    fingerprint = std::move(dataFingerprint);
}

int InputRecordWriter::open(const std::string& path)
{
    close();
    failed = false;
    fault.clear();
    stepCount = 0;
    use = Use::Idle;
    name = path;

    // Nothing already there is replaced, not even a link that leads nowhere
    struct stat existing = {};
    if (lstat(path.c_str(), &existing) == 0)
    {
        fault = S_ISDIR(existing.st_mode) ? "is a folder" : "already exists";
        return -1;
    }
    if (errno != ENOENT)
    {
        fault = std::string("cannot be written (") + std::strerror(errno) + ")";
        return -1;
    }

    // A file without a name in the folder where it will be, named with the first step; where the
    // file system cannot make one, the file is made under its name and taken away if it stays empty
    descriptor = ::open(folderOf(path).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    named = false;
    if (descriptor < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL))
    {
        descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        named = descriptor >= 0;
    }
    if (descriptor < 0)
    {
        fault = std::string("cannot be written (") + std::strerror(errno) + ")";
        return -1;
    }

    header = std::string(RECORDING_MAGIC) + "\n" + RECORDING_VERSION_WORD + " ";
    if (program.empty())
        header += std::to_string(RECORDING_FIRST_VERSION) + "\n";
    else
        header += std::to_string(RECORDING_VERSION) + "\n" + RECORDING_PROGRAM_WORD + " " + program + "\n" +
                  RECORDING_DATA_WORD + " " + fingerprint + "\n";
    return 0;
}

void InputRecordWriter::write(const InputRecord& input)
{
    if (descriptor < 0 || failed)
        return;
    Use idle = Use::Idle;
    if (!use.compare_exchange_strong(idle, Use::Writing))
        return;
    std::string bytes = stepCount == 0 ? header : std::string();
    bytes += formatStep(input);
    bytes += '\n';
    if (!writeAll(bytes))
        fail(std::string("cannot be written (") + std::strerror(errno) + ")");
    else if (stepCount == 0 && !giveName())
        fail(errno == EEXIST ? "already exists" : std::string("cannot be written (") + std::strerror(errno) + ")");
    else
        ++stepCount;
    use = Use::Idle;
}

int InputRecordWriter::close()
{
    if (descriptor < 0)
        return -1;
    Use idle = Use::Idle;
    if (!use.compare_exchange_strong(idle, Use::Writing))
    {
        // Already ended by finishInHaste
        forget();
        return failed ? -1 : 0;
    }
    if (stepCount == 0 && !failed)
    {
        // No step: no recording, and no file of that name
        if (named)
            unlink(name.c_str());
        forget();
        return 0;
    }
    if (!failed && !writeAll(std::string(RECORDING_END_WORD) + " " + std::to_string(stepCount) + "\n"))
        fail(std::string("cannot be written (") + std::strerror(errno) + ")");
    if (::close(descriptor) != 0 && !failed)
        fail(std::string("cannot be written (") + std::strerror(errno) + ")");
    descriptor = -1;
    forget();
    return failed ? -1 : 0;
}

void InputRecordWriter::finishInHaste()
{
    Use idle = Use::Idle;
    if (descriptor < 0 || !use.compare_exchange_strong(idle, Use::Finished))
        return;
    const int steps = stepCount;
    if (steps == 0 || failed)
        return;
    // "end " and the count, formed by hand: nothing here may allocate
    char line[32] = "end ";
    char digits[16];
    int count = 0;
    for (int rest = steps; rest > 0 || count == 0; rest /= 10)
        digits[count++] = static_cast<char>('0' + rest % 10);
    std::size_t at = 4;
    while (count > 0)
        line[at++] = digits[--count];
    line[at++] = '\n';
    writeWhole(descriptor, line, at);
}

void InputRecordWriter::forget()
{
    if (descriptor >= 0)
        ::close(descriptor);
    descriptor = -1;
    named = false;
    use = Use::Idle;
}

bool InputRecordWriter::writeAll(const std::string& bytes)
{
    return writeWhole(descriptor, bytes.data(), bytes.size());
}

bool InputRecordWriter::giveName()
{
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

void InputRecordWriter::fail(const std::string& why)
{
    if (failed)
        return;
    failed = true;
    fault = why;
    if (onFailure)
        onFailure(why);
}

std::string InputRecordWriter::formatStep(const InputRecord& input)
{
    std::string line;
    // Queued events in the order they happened
    for (const InputRecord::Queued& queued : input.queued)
    {
        if (queued.isKey)
        {
            appendToken(line, queued.keyboardAction == KeyboardAction::Released ? 'r' : 'p',
                        static_cast<int>(queued.key));
            continue;
        }
        if (queued.mouseAction == MouseAction::Clicked)
        {
            appendToken(line, 'c', static_cast<int>(queued.mouseButton));
            line += ',';
        }
        else
        {
            if (!line.empty())
                line += ' ';
            line += 'm';
        }
        appendCell(line, queued.onScreen);
    }

    // Then what is held, and where the pointer is for the held buttons
    for (const Key key : input.heldKeys)
        appendToken(line, 'h', static_cast<int>(key));
    for (const MouseButton button : input.heldButtons)
        appendToken(line, 'b', static_cast<int>(button));
    if (!input.heldButtons.empty() || input.pointer.getX() != 0.0f || input.pointer.getY() != 0.0f)
    {
        if (!line.empty())
            line += ' ';
        line += 'a';
        appendCell(line, input.pointer);
    }
    return line.empty() ? RECORDING_IDLE_STEP : line;
}
