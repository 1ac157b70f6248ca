#pragma once

#include <cstddef>
#include <functional>
#include <string>

class Sound;

/// The sample rate of the tones the tests write.
inline constexpr unsigned TONE_SAMPLE_RATE = 44100;

/// Writes a mono 16-bit tone of `sampleCount` samples in the format its file name gives (WAV,
/// FLAC, OGG), with the encoder alone, which needs no audio device.
bool writeTone(const std::string& filename, std::size_t sampleCount);
/// The number of samples in `seconds` of tone.
std::size_t toneSamples(float seconds);
/// Polls until the condition holds; false if it never does within ten seconds.
bool eventually(const std::function<bool()>& condition);
/// How many samples the record's player plays; 0 before loading.
std::size_t sampleCountOf(const Sound& sound);
