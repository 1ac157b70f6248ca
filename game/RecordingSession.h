#pragma once

#include "CommandLine.h"
#include "InputRecordReader.h"
#include "InputRecordWriter.h"
#include "InputReplay.h"

#include <cstdio>
#include <string>

/// The program's recording or replay of its input, as its command line asks: the file is opened
/// and checked before the window opens, handed to the input manager for the run, and finished after.
class RecordingSession
{
public:
    RecordingSession();

    /// Opens what the command asks for: nothing for Play, the file to write for Record, the
    /// recording to read for Replay and Demo. 0, or 2 after one line on `errors` naming the file
    /// and the fault.
    int open(const CommandLine& command, std::FILE* errors);
    /// Hands the file to the input manager: the written one as its recorder, the read one as its
    /// source (with Q let through). The replay's end is announced on `out`. The demo also gets
    /// its captions.
    void attach(std::FILE* out);
    /// Takes it back from the input manager and finishes the file written. The program's exit
    /// status: 0, or 1 after one line on `errors` when the recording could not be written whole.
    int close(std::FILE* errors);

private:
    CommandLine::Action action = CommandLine::Action::Play;
    std::string file;
    InputRecordWriter writer;
    InputRecordReader reader;
    InputReplay replay;
};
