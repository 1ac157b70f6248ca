#include "Sound.h"

#include <AL/alc.h>
#include <SFML/Audio/AlResource.hpp>
#include <SFML/System/Err.hpp>
#include <ostream>
#include <streambuf>
#include <utility>

Sound::~Sound()
{
    quietWithoutDevice(
        [this]
        {
            // Detach the player before its data goes
            if (player)
                player->resetBuffer();
            player.reset();
            data.reset();
        });
}

Sound& Sound::operator=(const Sound& other)
{
    if (this == &other)
        return *this;
    quietWithoutDevice(
        [this, &other]
        {
            if (player)
                player->resetBuffer();
            data = other.data ? std::make_unique<sf::SoundBuffer>(*other.data) : nullptr;
            label = other.label;
            if (other.player)
            {
                if (!player)
                    player = std::make_unique<sf::Sound>();
                // Take the other player's settings, then point this player at this record's own copy
                *player = *other.player;
                player->setBuffer(*data);
            }
            else
            {
                player.reset();
            }
        });
    return *this;
}

int Sound::load(std::string filename)
{
    int result = -1;
    quietWithoutDevice(
        [this, &filename, &result]
        {
            auto loaded = std::make_unique<sf::SoundBuffer>();
            if (!loaded->loadFromFile(filename))
                return;
            if (player)
                player->resetBuffer();
            data = std::move(loaded);
            if (!player)
                player = std::make_unique<sf::Sound>();
            player->setBuffer(*data);
            result = 0;
        });
    return result;
}

void Sound::play(bool loop)
{
    if (!player || !audioDeviceOpen())
        return;
    player->play();
    player->setLoop(loop);
}

void Sound::stop()
{
    if (player && audioDeviceOpen())
        player->stop();
}

void Sound::pause()
{
    if (player && audioDeviceOpen())
        player->pause();
}

void Sound::setLabel(std::string newLabel)
{
    label = std::move(newLabel);
}

sf::Sound Sound::getPlayer() const
{
    if (player)
        return *player;
    return sf::Sound();
}

sf::SoundSource::Status Sound::getStatus() const
{
    if (!player || !audioDeviceOpen())
        return sf::SoundSource::Stopped;
    return player->getStatus();
}

sf::Time Sound::getPlayingOffset() const
{
    if (!player || !audioDeviceOpen())
        return sf::Time::Zero;
    return player->getPlayingOffset();
}

namespace
{
// A share in the audio device, which the library keeps open while any share is held
class AudioDeviceHold : public sf::AlResource
{
};
} // namespace

bool audioDeviceOpen()
{
    // Held for the whole run, so that the device is tried, and a failure reported, only once
    static const AudioDeviceHold hold;
    // SFML reports a device that failed to open only as text and then lets every call fail; a playing
    // music stream would then spin on its failing calls. The audio library knows whether it has a context.
    return alcGetCurrentContext() != nullptr;
}

void quietWithoutDevice(const std::function<void()>& calls)
{
    if (audioDeviceOpen())
    {
        calls();
        return;
    }
    std::ostream& errors = sf::err();
    std::streambuf* const previous = errors.rdbuf(nullptr);
    calls();
    errors.rdbuf(previous);
}
