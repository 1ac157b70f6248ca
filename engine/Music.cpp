#include "Music.h"

#include "Sound.h"
#include "sfmlCompat.h"

#include <utility>

int Music::load(std::string filename)
{
    // No file has an empty name, and SFML 3 throws while reporting one it cannot open
    if (filename.empty())
        return -1;
    auto opened = std::make_unique<sf::Music>();
    if (!opened->openFromFile(filename))
        return -1;
    stream = std::move(opened);
    return 0;
}

void Music::play(bool loop)
{
    // Without a device the stream's thread would spin on failing calls for as long as it plays
    if (!stream || !audioDeviceOpen())
        return;
    stream->play();
    setSourceLooping(*stream, loop);
}

void Music::stop()
{
    if (stream && audioDeviceOpen())
        stream->stop();
}

void Music::pause()
{
    if (stream && audioDeviceOpen())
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
