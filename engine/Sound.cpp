#include "Sound.h"

#include "sfmlCompat.h"

#include <cstdint>
#include <utility>
#include <vector>

Sound::~Sound()
{
    // Detach the player before its data goes
    if (player)
        resetSoundBuffer(*player);
}

Sound& Sound::operator=(const Sound& other)
{
    if (this == &other)
        return *this;
    if (player)
        resetSoundBuffer(*player);
    data = other.data;
    label = other.label;
    if (other.player)
    {
        if (!player)
            player = std::make_unique<sf::Sound>(data);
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

namespace
{
// The samples a file really holds, for a file cut short of what its header declares (the whole-file
// decoder refuses those); false when there are none
bool loadWhatIsThere(const std::string& filename, sf::SoundBuffer& loaded)
{
    sf::InputSoundFile file;
    if (!file.openFromFile(filename) || file.getChannelCount() == 0)
        return false;
    std::vector<std::int16_t> samples;
    std::vector<std::int16_t> chunk(4096 * file.getChannelCount());
    // Never more than the header declares, so a lying header cannot make this read without end
    while (samples.size() < file.getSampleCount())
    {
        const std::uint64_t read = file.read(chunk.data(), chunk.size());
        if (read == 0)
            break;
        samples.insert(samples.end(), chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(read));
    }
    const std::size_t whole = samples.size() - samples.size() % file.getChannelCount();
    return whole > 0 && loadSamplesLike(loaded, samples.data(), whole, file);
}
} // namespace

int Sound::load(std::string filename)
{
    // No file has an empty name, and SFML 3 throws while reporting one it cannot open
    if (filename.empty())
        return -1;
    sf::SoundBuffer loaded;
    if (!loaded.loadFromFile(filename) && !loadWhatIsThere(filename, loaded))
        return -1;
    if (player)
        resetSoundBuffer(*player);
    data = loaded;
    if (!player)
        player = std::make_unique<sf::Sound>(data);
    player->setBuffer(data);
    return 0;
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
    // A player of the empty data, which plays nothing
    return sf::Sound(data);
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
