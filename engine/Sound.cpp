#include "Sound.h"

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
    if (!player)
        return;
    player->play();
    player->setLoop(loop);
}

void Sound::stop()
{
    if (player)
        player->stop();
}

void Sound::pause()
{
    if (player)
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
