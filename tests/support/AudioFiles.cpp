/*
 * Supports the audio tests by writing a synthetic tone file, turning seconds into samples at
 * TONE_SAMPLE_RATE, polling a condition, and reading how many samples a Sound's buffer holds.
 */
#include "AudioFiles.h"

#include "Sound.h"
#include "sfmlCompat.h"

#include <SFML/Audio.hpp>
#include <cmath>
#include <cstdint>
#include <vector>

bool writeTone(const std::string& filename, std::size_t sampleCount)
{
    std::vector<std::int16_t> samples(sampleCount);
    for (std::size_t i = 0; i < sampleCount; ++i)
        samples[i] = static_cast<std::int16_t>(8000.0 * std::sin(static_cast<double>(i) * 0.06));
    sf::OutputSoundFile file;
    if (!openMonoSoundFile(file, filename, TONE_SAMPLE_RATE))
        return false;
    file.write(samples.data(), samples.size());
    return true;
}

std::size_t toneSamples(float seconds)
{
    // The result is truncated: 0.5 seconds gives 22050 samples.
    return static_cast<std::size_t>(seconds * static_cast<float>(TONE_SAMPLE_RATE));
}

bool eventually(const std::function<bool()>& condition)
{
    // Up to 1000 polls 10 ms apart, about ten seconds, then one last check.
    for (int i = 0; i < 1000; ++i)
    {
        if (condition())
            return true;
        sf::sleep(sf::milliseconds(10));
    }
    return condition();
}

std::size_t sampleCountOf(const Sound& sound)
{
    const sf::Sound player = sound.getPlayer();
    const sf::SoundBuffer* buffer = soundBufferOf(player);
    return buffer == nullptr ? 0 : static_cast<std::size_t>(buffer->getSampleCount());
}
