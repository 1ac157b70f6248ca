/*
 * Writes a recording step by step to a new file in the recording format. open makes the file and
 * prepares the header, write sends the header with the first step's line and then appends one line
 * per step, and close ends with a line counting the steps. A recording with no step leaves no file
 * behind. The atomic `use` guard keeps write, close and finishInHaste from overlapping: whichever
 * takes it first runs, and the others return without waiting. After finishInHaste takes the guard,
 * only close can still act, and all it does is release the file.
 */
#include "InputRecordWriter.h"

#include "NewFile.h"
#include "inputRecordingFormat.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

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

} // namespace

// The writer owns its NewFile for its whole life, so every later call can dereference `file`.
InputRecordWriter::InputRecordWriter() : file(std::make_unique<NewFile>()) {}

InputRecordWriter::~InputRecordWriter()
{
    // Leaves a finished recording, or no file at all when no step was written.
    close();
}

bool InputRecordWriter::isOpen() const
{
    return file->isOpen();
}

void InputRecordWriter::setOrigin(std::string programName, std::string dataFingerprint)
{
    program = std::move(programName);
    fingerprint = std::move(dataFingerprint);
}

int InputRecordWriter::open(const std::string& path)
{
    // Any earlier recording is ended first, so one writer records at most one file at a time.
    close();
    failed = false;
    fault.clear();
    stepCount = 0;
    use = Use::Idle;

    // Nothing already there is replaced, not even a link that leads nowhere; the file takes its
    // name with the first step
    switch (file->make(path))
    {
    case NewFile::Start::Made:
        break;
    case NewFile::Start::FolderThere:
        fault = "is a folder";
        return -1;
    case NewFile::Start::NameTaken:
        fault = "already exists";
        return -1;
    case NewFile::Start::Failed:
        fault = std::string("cannot be written (") + std::strerror(errno) + ")";
        return -1;
    }

    // The header waits until the first step. Without a program name it carries the first version
    // and no program or data lines.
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
    if (!file->isOpen() || failed)
        return;
    Use idle = Use::Idle;
    // A write that finds the writer busy or already finished drops this step rather than wait.
    if (!use.compare_exchange_strong(idle, Use::Writing))
        return;
    // Only the first step carries the header, so the file never holds a header without a step.
    std::string bytes = stepCount == 0 ? header : std::string();
    bytes += formatStep(input);
    bytes += '\n';
    if (stepCount > 0 && !writeAll(bytes))
        fail(std::string("cannot be written (") + std::strerror(errno) + ")");
    else if (stepCount == 0 && !file->writeFirst(bytes.data(), bytes.size()))
        fail(errno == EEXIST ? "already exists" : std::string("cannot be written (") + std::strerror(errno) + ")");
    else
        ++stepCount;
    // Released here whatever happened, so a failed write does not block close.
    use = Use::Idle;
}

int InputRecordWriter::close()
{
    if (!file->isOpen())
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
        file->discard();
        forget();
        return 0;
    }
    // The reader refuses a recording whose end line declares a count other than the steps it
    // holds.
    if (!failed && !writeAll(std::string(RECORDING_END_WORD) + " " + std::to_string(stepCount) + "\n"))
        fail(std::string("cannot be written (") + std::strerror(errno) + ")");
    // A failure to close also counts, but it never replaces an earlier fault.
    if (file->close() != 0 && !failed)
        fail(std::string("cannot be written (") + std::strerror(errno) + ")");
    forget();
    return failed ? -1 : 0;
}

void InputRecordWriter::finishInHaste()
{
    Use idle = Use::Idle;
    if (!file->isOpen() || !use.compare_exchange_strong(idle, Use::Finished))
        return;
    const int steps = stepCount;
    // Nothing is added when there is no step or after a fault. The file then has no end line, and
    // the reader reads it as cut short, up to its last whole step.
    if (steps == 0 || failed)
        return;
    // "end " and the count, formed by hand: nothing here may allocate
    char line[32] = "end ";
    char digits[16];
    int count = 0;
    // For 305 steps the digits come out reversed as 5, 0, 3, and they are copied back so the line
    // is "end 305\n" with `at` 8.
    for (int rest = steps; rest > 0 || count == 0; rest /= 10)
        digits[count++] = static_cast<char>('0' + rest % 10);
    std::size_t at = 4;
    while (count > 0)
        line[at++] = digits[--count];
    line[at++] = '\n';
    file->write(line, at);
}

void InputRecordWriter::forget()
{
    file->close();
    // Back to Idle, so the same writer can open another recording.
    use = Use::Idle;
}

bool InputRecordWriter::writeAll(const std::string& bytes)
{
    return file->write(bytes.data(), bytes.size());
}

void InputRecordWriter::fail(const std::string& why)
{
    // Only the first fault is kept and reported to onFailure.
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
            // A click is "c", the button, a comma, then the cell. Button 1 at (3, 4.5) gives
            // "c1,3,4.5".
            appendToken(line, 'c', static_cast<int>(queued.mouseButton));
            line += ',';
        }
        else
        {
            // A move has no number to hand to appendToken, so its separator and tag are added
            // here.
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
    // The pointer appears only when a button is held or it is off (0, 0), and the reader accepts
    // at most one such token.
    if (!input.heldButtons.empty() || input.pointer.getX() != 0.0f || input.pointer.getY() != 0.0f)
    {
        if (!line.empty())
            line += ' ';
        line += 'a';
        appendCell(line, input.pointer);
    }
    // The reader refuses an empty step line, so a step with nothing in it is written as the idle
    // marker.
    return line.empty() ? RECORDING_IDLE_STEP : line;
}
