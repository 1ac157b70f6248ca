#pragma once

#include "InputRecord.h"

#include <atomic>
#include <functional>
#include <memory>
#include <string>

class NewFile;

/// Writes each step's input to a new file in the input recording format, a line per step, each
/// handed to the system as it comes: whatever ends the program, every step before it is in the
/// file. A file is never replaced: a name already taken is refused, and the file takes its name
/// only with its first step, so a run that never got that far leaves nothing behind.
class InputRecordWriter
{
public:
    InputRecordWriter();
    /// Closes the recording, if still open.
    ~InputRecordWriter();
    InputRecordWriter(const InputRecordWriter&) = delete;
    InputRecordWriter& operator=(const InputRecordWriter&) = delete;

    /// What made the recording, named in its header by the next open: the program and its version,
    /// and a fingerprint of the data it ran on. Without them the header names neither (version 1).
    void setOrigin(std::string program, std::string dataFingerprint);
    /// Called once, at the first write that fails, with the fault in a few words.
    void setOnFailure(std::function<void(const std::string&)> callback) { onFailure = std::move(callback); }

    /// Makes ready a new file of that name: 0, or -1 with the fault told by getFault when the name
    /// is taken (by anything, a dangling link too) or the file cannot be made there.
    int open(const std::string& path);
    /// Adds one step's input; the first step gives the file its name. Nothing without an open file
    /// or after a failure.
    void write(const InputRecord& input);
    /// Writes the end line and closes the file. 0, or -1 when a write failed or nothing was open.
    int close();
    /// Ends the file with its end line if no step is being written at this moment, and closes it.
    /// Safe in a signal handler; close does nothing more afterwards.
    void finishInHaste();
    /// Whether a file is open for writing.
    bool isOpen() const;
    /// Whether a write has failed since open.
    bool hasFailed() const { return failed; }
    /// What went wrong, in a few words; empty while nothing has.
    const std::string& getFault() const { return fault; }
    /// Steps written since open.
    int getStepCount() const { return stepCount; }

    /// One step's line of the format, without its line feed.
    static std::string formatStep(const InputRecord& input);

private:
    bool writeAll(const std::string& bytes);
    void fail(const std::string& why);
    void forget();

    // Who is using the file: nobody, a step being written, or finished by finishInHaste
    enum class Use : int
    {
        Idle = 0,
        Writing,
        Finished,
    };

    std::string header;
    std::string program;
    std::string fingerprint;
    std::unique_ptr<NewFile> file;
    std::atomic<Use> use{Use::Idle};
    std::atomic<int> stepCount{0};
    bool failed = false;
    std::string fault;
    std::function<void(const std::string&)> onFailure;
};
