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
    // A playing record stops first, as the library stops its own stream before it opens a file
    stop();
    // The file is tried on its own first: a stream that failed to open a file is left unusable by
    // some versions of the library (it then fails even to stop), so the record's stream only ever
    // opens a file known to open. No file has an empty name, and SFML 3 throws on reporting one.
    bool readable = false;
    if (!filename.empty())
        quietWithoutDevice(
            [&filename, &readable]
            {
                sf::InputSoundFile trial;
                readable = trial.openFromFile(filename);
            });
    if (!readable)
        return -1;
    bool opened = false;
    quietWithoutDevice([this, &filename, &opened] { opened = getStream()->openFromFile(filename); });
    hasFile = hasFile || opened;
    return opened ? 0 : -1;
}

void Music::play(bool loop)
{
    // Without a device the stream's thread would spin on failing calls for as long as it plays
    if (!stream || !hasFile || !audioDeviceOpen())
        return;
    stream->play();
    setSourceLooping(*stream, loop);
}

void Music::stop()
{
    if (stream && hasFile && audioDeviceOpen())
        stream->stop();
}

void Music::pause()
{
    if (stream && hasFile && audioDeviceOpen())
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
    std::swap(hasFile, other.hasFile);
    std::swap(label, other.label);
}
