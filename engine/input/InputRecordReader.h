#pragma once

#include "InputRecord.h"

#include <cstddef>
#include <string>

/// Reads a file of the input recording format, checked whole before any of it is used: the
/// magic line, the version, what made it, every step's line and the end line. A file that stops
/// before its end line was cut short, and is read up to its last whole step. Sizes are bounded, so
/// a file of any content costs at most MAX_FILE_BYTES of memory and is never trusted beyond that.
class InputRecordReader
{
public:
    /// Largest file read; a longer one is refused unread.
    static constexpr std::size_t MAX_FILE_BYTES = 32 * 1024 * 1024;
    /// Most steps a file may hold (about 80 hours at 30 ms a step).
    static constexpr int MAX_STEPS = 10'000'000;
    /// Most queued events one step may hold.
    static constexpr int MAX_QUEUED = 256;
    /// Largest screen cell coordinate, either way.
    static constexpr float MAX_CELL = 100000.0f;

    /// Reads and checks the file, which must be a plain file (a named pipe is refused without
    /// waiting on it). 0, or -1 with the fault told by getFault (nothing kept).
    int open(const std::string& path);
    /// Checks a recording held in memory, as open does a file's contents. 0, or -1 (see getFault).
    int parse(std::string contents);
    /// What was wrong with the last file or contents refused, in a few words; empty after success.
    const std::string& getFault() const { return fault; }

    /// The next step's input, in step order. False once every step has been read (`input` unchanged).
    bool next(InputRecord& input);
    /// Whether every step has been read.
    bool isDone() const { return stepsRead >= stepCount; }
    /// Steps the recording holds.
    int getStepCount() const { return stepCount; }
    /// Steps handed out by next so far.
    int getStepsRead() const { return stepsRead; }
    /// Whether the recording stops before its end line (its whole steps are read).
    bool isCutShort() const { return cutShort; }
    /// What made the recording, as its header names it; empty for a recording that names nothing.
    const std::string& getProgram() const { return program; }
    /// The fingerprint of the data the recording was made with; empty when it names none.
    const std::string& getDataFingerprint() const { return dataFingerprint; }

private:
    int refuse(std::string why);

    std::string text;
    std::string fault;
    // Where the next step's line starts in text
    std::size_t cursor = 0;
    int stepCount = 0;
    int stepsRead = 0;
    bool cutShort = false;
    std::string program;
    std::string dataFingerprint;
};
