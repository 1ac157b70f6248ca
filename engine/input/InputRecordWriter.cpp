#include "InputRecordWriter.h"

#include "inputRecordingFormat.h"
#include "systemFiles.h"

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

InputRecordWriter::~InputRecordWriter()
{
    close();
}

int InputRecordWriter::open(const std::string& path)
{
    close();
    std::FILE* created = openFile(path, "wb");
    if (created == nullptr)
        return -1;
    file = created;
    failed = false;
    stepCount = 0;
    buffer.clear();
    buffer.reserve(BUFFER_BYTES + 4096);
    buffer += RECORDING_MAGIC;
    buffer += '\n';
    buffer += RECORDING_VERSION_WORD;
    buffer += ' ';
    buffer += std::to_string(RECORDING_VERSION);
    buffer += '\n';
    return 0;
}

void InputRecordWriter::write(const InputRecord& input)
{
    if (file == nullptr)
        return;
    buffer += formatStep(input);
    buffer += '\n';
    ++stepCount;
    if (buffer.size() >= BUFFER_BYTES)
        flush();
}

int InputRecordWriter::close()
{
    if (file == nullptr)
        return -1;
    buffer += RECORDING_END_WORD;
    buffer += ' ';
    buffer += std::to_string(stepCount);
    buffer += '\n';
    flush();
    const bool closed = std::fclose(file) == 0;
    file = nullptr;
    return closed && !failed ? 0 : -1;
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

void InputRecordWriter::flush()
{
    if (!buffer.empty() && std::fwrite(buffer.data(), 1, buffer.size(), file) != buffer.size())
        failed = true;
    buffer.clear();
}
