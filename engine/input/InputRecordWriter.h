#pragma once

#include "InputRecord.h"

#include <cstdio>
#include <string>

/// Writes each step's input to a file in the input recording format, a line per step, collected
/// in a buffer and written out in large pieces so that recording costs the loop almost nothing.
class InputRecordWriter
{
public:
    /// Bytes collected before they go to the file.
    static constexpr std::size_t BUFFER_BYTES = 64 * 1024;

    InputRecordWriter() = default;
    /// Closes the recording, if still open.
    ~InputRecordWriter();
    InputRecordWriter(const InputRecordWriter&) = delete;
    InputRecordWriter& operator=(const InputRecordWriter&) = delete;

    /// Creates (or empties) the file and writes the format's header. 0, or -1 when it cannot be created.
    int open(const std::string& path);
    /// Adds one step's input. Nothing without an open file.
    void write(const InputRecord& input);
    /// Writes the end line and closes the file. 0, or -1 when a write failed or nothing was open.
    int close();
    /// Whether a file is open for writing.
    bool isOpen() const { return file != nullptr; }
    /// Steps written since open.
    int getStepCount() const { return stepCount; }

    /// One step's line of the format, without its line feed.
    static std::string formatStep(const InputRecord& input);

private:
    void flush();

    std::FILE* file = nullptr;
    std::string buffer;
    int stepCount = 0;
    bool failed = false;
};
