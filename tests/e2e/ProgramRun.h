#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <sys/types.h>
#include <vector>

class AudioCapture;

/// One run of the real program in a fresh temporary working folder that links in the project's
/// font, sprites, sounds and demo, with its sound output captured and standard error kept in "stderr.txt". A program
/// still running at the end is killed; the folder is removed.
class ProgramRun
{
public:
    /// Prepares the folder.
    ProgramRun();
    ~ProgramRun();
    ProgramRun(const ProgramRun&) = delete;
    ProgramRun& operator=(const ProgramRun&) = delete;

    /// The arguments the next start passes to the program (none at first).
    void setArguments(std::vector<std::string> programArguments) { arguments = std::move(programArguments); }
    /// Standard output of the next start into a pipe that nobody reads, closed at once (a reader
    /// that went away), instead of "stdout.txt".
    void setOutputClosed(bool closed) { outputClosed = closed; }
    /// Starts the program, with DISPLAY unset when withDisplay is false; standard output goes to
    /// "stdout.txt". False when it could not be started.
    bool start(bool withDisplay = true);
    /// Starts the program on the X server named displayName (":3"). False when it could not be started.
    bool startOnDisplay(const std::string& displayName);
    /// Whether the running program catches the signal (has set a handler for it), polled within
    /// timeout; false at once when it has ended.
    bool waitForHandler(int signalNumber, std::chrono::milliseconds timeout) const;
    /// The exit status once the program has ended within timeout (128 + the signal's number when a
    /// signal ended it); -1 while it still runs.
    int waitForExit(std::chrono::milliseconds timeout);
    /// Sends a signal to the running program.
    void sendSignal(int signalNumber) const;
    /// Takes the link of this name (sprites, sounds or vp-font.ttf) out of the working folder.
    void removeData(const std::string& name) const;
    /// Whether a file of this name exists in the working folder.
    bool exists(const std::string& name) const;
    /// The whole contents of a file of the working folder; empty when it cannot be read.
    std::string read(const std::string& name) const;
    const std::string& folder() const { return workFolder; }
    /// What the program played, as a wave file's bytes, once it has ended; empty when nothing was captured.
    std::string capturedSound();

private:
    bool launch(const std::vector<std::string>& environmentEntries);
    void stop();

    std::string workFolder;
    std::vector<std::string> arguments;
    std::unique_ptr<AudioCapture> capture;
    pid_t child = -1;
    bool outputClosed = false;
};
