#include "Sound.h"

#include <AL/alc.h>
#include <utility>

Sound::~Sound()
{
    // Detach the player before its data goes
    if (player)
        player->resetBuffer();
}

Sound& Sound::operator=(const Sound& other)
{
    if (this == &other)
        return *this;
    if (player)
        player->resetBuffer();
    data = other.data;
    label = other.label;
    if (other.player)
    {
        if (!player)
            player = std::make_unique<sf::Sound>();
        // Take the other player's settings, then point this player at this record's own copy
        *player = *other.player;
        player->setBuffer(data);
    }
    else
    {
        player.reset();
    }
    return *this;
}

int Sound::load(std::string filename)
{
    sf::SoundBuffer loaded;
    if (!loaded.loadFromFile(filename))
        return -1;
    if (player)
        player->resetBuffer();
    data = loaded;
    if (!player)
        player = std::make_unique<sf::Sound>();
    player->setBuffer(data);
    return 0;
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

bool audioDeviceOpen()
{
    // SFML reports a device that failed to open only as text and then lets every call fail; a playing
    // music stream would then spin on its failing calls. The audio library knows whether it has a context.
    return alcGetCurrentContext() != nullptr;
}
