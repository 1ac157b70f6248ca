#include "AudioFiles.h"

#include "Sound.h"

#include <SFML/Audio.hpp>
#include <cmath>
#include <vector>

bool writeTone(const std::string& filename, std::size_t sampleCount)
{
    std::vector<sf::Int16> samples(sampleCount);
    for (std::size_t i = 0; i < sampleCount; ++i)
        samples[i] = static_cast<sf::Int16>(8000.0 * std::sin(static_cast<double>(i) * 0.06));
    sf::OutputSoundFile file;
    if (!file.openFromFile(filename, TONE_SAMPLE_RATE, 1))
        return false;
    file.write(samples.data(), samples.size());
    return true;
}

std::size_t toneSamples(float seconds)
{
    return static_cast<std::size_t>(seconds * static_cast<float>(TONE_SAMPLE_RATE));
}

bool eventually(const std::function<bool()>& condition)
{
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
    return player.getBuffer() == nullptr ? 0 : player.getBuffer()->getSampleCount();
}
