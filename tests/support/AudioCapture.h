#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

/// Captures what a program plays on its sound output, for a test to judge: prepared before the
/// program starts, handed to it as environment entries, read once it has ended. With SFML 2 the
/// capture is OpenAL Soft's wave writer; with SFML 3, which plays through the system's sound
/// server, it is a private server whose only output is a null sink, recorded from that sink.
class AudioCapture
{
public:
    /// Prepares the capture in `captureFolder`, a private folder the test owns.
    explicit AudioCapture(std::string captureFolder);
    /// Ends whatever the capture started.
    ~AudioCapture();
    AudioCapture(const AudioCapture&) = delete;
    AudioCapture& operator=(const AudioCapture&) = delete;

    /// The NAME=value entries that route a program's sound into the capture; they replace any
    /// entries of the same names. Empty when the capture could not be prepared.
    std::vector<std::string> environment() const;
    /// Ends the capture and returns what reached the output, as a wave file's bytes; empty when nothing did.
    std::string finish();

private:
    std::string folder;
    // The private sound server and its recorder, where the capture needs them
    pid_t server = -1;
    pid_t recorder = -1;
};
