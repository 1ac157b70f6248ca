#pragma once

#include "CommandLine.h"
#include "InputRecordReader.h"
#include "InputRecordWriter.h"
#include "InputReplay.h"
#include "WindowInput.h"

#include <cstdio>
#include <string>

/// The program's recording or replay of its input, as its command line asks: the file is opened
/// and checked before the window opens, handed to the input manager for the run, and finished after.
class RecordingSession
{
public:
    RecordingSession();

    /// Opens what the command asks for: nothing for Play, a new file to write for Record (never
    /// one that exists, nor the game's log), the recording to read for Replay and Demo. 0, or 2
    /// after one line on `errors` naming the file and the fault. A recording that was cut short, or
    /// made with other data than this game's, is named on one line and played all the same.
    int open(const CommandLine& command, std::FILE* errors);
    /// Hands the file to the input manager: the written one as its recorder, the read one as its
    /// source (with Q let through). The replay's end is announced on `out`; a recording that
    /// cannot be written further is named on `errors` at once, and the game goes on. The demo
    /// also gets its captions.
    void attach(std::FILE* out, std::FILE* errors);
    /// Takes it back from the input manager and finishes the file written. The program's exit
    /// status: 0, or 1 when the recording could not be written whole (told on `errors` if not yet).
    int close(std::FILE* errors);
    /// Ends the file written with its end line, unless a step is being written this moment. Safe in
    /// a signal handler, for a program that is about to end at once.
    void finishInHaste();

    /// The fingerprint of the game's data this program names in its recordings.
    const std::string& getDataFingerprint() const { return fingerprint; }

private:
    CommandLine::Action action = CommandLine::Action::Play;
    std::string file;
    std::string fingerprint;
    bool failureTold = false;
    InputRecordWriter writer;
    InputRecordReader reader;
    WindowInput window;
    InputReplay replay;
};
