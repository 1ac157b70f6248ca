#include "Sound.h"

#include "RegularFile.h"
#include "sfmlCompat.h"

#include <SFML/System/Err.hpp>
#include <algorithm>
#include <cstdint>
#include <ostream>
#include <streambuf>
#include <utility>
#include <vector>

namespace
{
// Samples decoded at a time
constexpr std::uint64_t DECODE_CHUNK = 16384;

// Decodes a whole regular file into the buffer. The samples are gathered as they come, not
// reserved from what the file's header declares, so a file that declares more than it holds
// costs what it holds before it is refused, as a file cut short is.
bool decodeWhole(const std::string& filename, sf::SoundBuffer& buffer)
{
    RegularFile file;
    if (!file.open(filename))
        return false;
    sf::InputSoundFile decoder;
    if (!decoder.openFromStream(file))
        return false;
    const std::uint64_t declared = decoder.getSampleCount();
    std::vector<std::int16_t> samples;
    // Room for what a plain wave file of this size holds; a compressed one grows it as it decodes
    samples.reserve(static_cast<std::size_t>(std::min(declared, file.size())));
    std::vector<std::int16_t> chunk(DECODE_CHUNK);
    while (samples.size() < declared)
    {
        const std::uint64_t wanted = std::min<std::uint64_t>(DECODE_CHUNK, declared - samples.size());
        const std::uint64_t got = decoder.read(chunk.data(), wanted);
        if (got == 0)
            break;
        samples.insert(samples.end(), chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(got));
    }
    if (samples.empty() || samples.size() != declared)
        return false;
    return loadSamplesLike(buffer, samples.data(), samples.size(), decoder);
}
} // namespace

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
            if (!decodeWhole(filename, *loaded))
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

bool Sound::isPlaying() const
{
    return getStatus() == sf::SoundSource::Status::Playing;
}

void Sound::resume()
{
    if (getStatus() == sf::SoundSource::Status::Paused)
        player->play();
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
    // The sound layer below the library writes its own reports straight to standard error
    withStandardErrorShut(calls);
    errors.rdbuf(previous);
}
