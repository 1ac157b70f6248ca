#include "Music.h"

#include "RegularFile.h"
#include "Sound.h"
#include "sfmlCompat.h"

#include <utility>

Music::Music() = default;

Music::~Music()
{
    // The stream goes before the file it reads
    quietWithoutDevice([this] { stream.reset(); });
    source.reset();
}

int Music::load(std::string filename)
{
    // A playing record stops first, as the library stops its own stream before it opens a file
    stop();
    // Only a regular file is streamed: a folder, a pipe or a device reads as a missing file. The
    // stream reads the file through the record's own handle, so what was checked is what plays.
    auto file = std::make_unique<RegularFile>();
    if (!file->open(filename))
        return -1;
    // The file is tried on its own first: a stream that failed to open a file is left unusable by
    // some versions of the library (it then fails even to stop), so the record's stream only ever
    // opens a file known to open
    bool readable = false;
    quietWithoutDevice(
        [&file, &readable]
        {
            sf::InputSoundFile trial;
            readable = trial.openFromStream(*file);
        });
    if (!readable)
        return -1;
    bool opened = false;
    quietWithoutDevice([this, &file, &opened] { opened = getStream()->openFromStream(*file); });
    if (!opened)
        return -1;
    // The stream has let go of the previous file
    source = std::move(file);
    hasFile = true;
    return 0;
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

bool Music::isPlaying() const
{
    return stream && hasFile && audioDeviceOpen() && stream->getStatus() == sf::SoundSource::Status::Playing;
}

void Music::resume()
{
    if (stream && hasFile && audioDeviceOpen() && stream->getStatus() == sf::SoundSource::Status::Paused)
        stream->play();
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
    std::swap(source, other.source);
    std::swap(hasFile, other.hasFile);
    std::swap(label, other.label);
}
