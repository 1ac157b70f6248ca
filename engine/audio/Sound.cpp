#include "Sound.h"

#include "sfmlCompat.h"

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
                resetSoundBuffer(*player);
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
                resetSoundBuffer(*player);
            data = other.data ? std::make_unique<sf::SoundBuffer>(*other.data) : nullptr;
            label = other.label;
            if (other.player)
            {
                if (!player)
                    player = std::make_unique<sf::Sound>(*data);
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
    // No file has an empty name, and SFML 3 throws while reporting one it cannot open
    if (filename.empty())
        return -1;
    int result = -1;
    quietWithoutDevice(
        [this, &filename, &result]
        {
            auto loaded = std::make_unique<sf::SoundBuffer>();
            if (!loaded->loadFromFile(filename))
                return;
            if (player)
                resetSoundBuffer(*player);
            data = std::move(loaded);
            if (!player)
                player = std::make_unique<sf::Sound>(*data);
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
    setSourceLooping(*player, loop);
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
    // A player of no data, which plays nothing
    static const sf::SoundBuffer nothing;
    return sf::Sound(nothing);
}

sf::SoundSource::Status Sound::getStatus() const
{
    if (!player || !audioDeviceOpen())
        return sf::SoundSource::Status::Stopped;
    return player->getStatus();
}

sf::Time Sound::getPlayingOffset() const
{
    if (!player || !audioDeviceOpen())
        return sf::Time::Zero;
    return player->getPlayingOffset();
}

bool audioDeviceOpen()
{
    // SFML reports a device that failed to open only as text and then lets every call fail; a playing
    // music stream would then spin on its failing calls
    return playbackDeviceOpen();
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
