#include "Music.h"

#include "Sound.h"
#include "sfmlCompat.h"

#include <utility>

Music::~Music()
{
    quietWithoutDevice([this] { stream.reset(); });
}

int Music::load(std::string filename)
{
    // No file has an empty name, and SFML 3 throws while reporting one it cannot open; the
    // record stops as it does for any file that fails
    if (filename.empty())
    {
        stop();
        return -1;
    }
    bool opened = false;
    // The library stops the stream before it opens another file in it, whether or not that opens
    quietWithoutDevice([this, &filename, &opened] { opened = getStream()->openFromFile(filename); });
    return opened ? 0 : -1;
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

sf::Music* Music::getStream() const
{
    if (!stream)
        quietWithoutDevice([this] { stream = std::make_unique<sf::Music>(); });
    return stream.get();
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
