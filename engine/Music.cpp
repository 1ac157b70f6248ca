#include "Music.h"

#include <utility>

int Music::load(std::string filename)
{
    auto opened = std::make_unique<sf::Music>();
    if (!opened->openFromFile(filename))
        return -1;
    stream = std::move(opened);
    return 0;
}

void Music::play(bool loop)
{
    if (!stream)
        return;
    stream->play();
    stream->setLoop(loop);
}

void Music::stop()
{
    if (stream)
        stream->stop();
}

void Music::pause()
{
    if (stream)
        stream->pause();
}

void Music::setLabel(std::string newLabel)
{
    label = std::move(newLabel);
}

void Music::swap(Music& other)
{
    std::swap(stream, other.stream);
    std::swap(label, other.label);
}
