#pragma once

/// \file
/// Sound effects: the Sound record, and whether the audio device is open.

#include <SFML/Audio.hpp>
#include <functional>
#include <memory>
#include <string>

/// A short effect held in memory, under a label. Holds nothing of the audio library until loaded:
/// the device offers only a limited number of sources, and without a device every buffer and
/// source reports the failure again.
class Sound
{
public:
    Sound() = default;
    /// Stops the sound and frees its data.
    ~Sound();
    /// Copies the data and the label; this record's player plays its own copy.
    Sound& operator=(const Sound& other);
    Sound(const Sound&) = delete;

    /// Loads the whole file. 0, or -1 when it cannot be read, is no regular file, or holds fewer
    /// samples than its header declares (record unchanged).
    int load(std::string filename);
    /// Starts (or restarts) the effect, then sets its looping.
    void play(bool loop);
    /// Stops; the next play starts from the beginning.
    void stop();
    /// Pauses; the next play resumes.
    void pause();
    /// Whether the effect is playing now.
    bool isPlaying() const;
    /// Plays a paused effect on from where it stopped, looping as before; nothing otherwise.
    void resume();
    /// The label the sound is found by.
    std::string getLabel() const { return label; }
    /// Sets the label the sound is found by.
    void setLabel(std::string newLabel);
    /// A copy of the player, playing this record's data.
    sf::Sound getPlayer() const;
    /// The player's own status (a copy from getPlayer never plays); Stopped before loading.
    sf::SoundSource::Status getStatus() const;
    /// How far the player has played into its data; zero before loading.
    sf::Time getPlayingOffset() const;

private:
    std::unique_ptr<sf::Sound> player;
    std::unique_ptr<sf::SoundBuffer> data;
    std::string label;
};

/// Whether the audio device is open; without it records play nothing. The first call tries the
/// device, which the audio library reports once if it fails, and keeps it for the whole run.
bool audioDeviceOpen();
/// Runs calls into the audio library. Without a device, the library's own reports are dropped:
/// it reported the failed device once already, and would again in nearly every call.
void quietWithoutDevice(const std::function<void()>& calls);
