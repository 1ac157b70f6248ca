#pragma once

#include "ResourceManager.h"
#include "Sound.h"
#include "sourceFolder.h"

#include <string>
#include <utility>

/// Puts a long recording under one of the game's sound labels for its lifetime, so a test can
/// see whether the game started that sound without racing the end of a short effect. Restores
/// the game's own file under the label afterwards.
class SoundProbe
{
public:
    /// `gameFile` is the label's file in the project folder, reloaded when the probe ends.
    SoundProbe(std::string probeLabel, std::string probeGameFile)
        : label(std::move(probeLabel)), gameFile(std::move(probeGameFile))
    {
        ResourceManager& resources = ResourceManager::getInstance();
        resources.unloadSound(label);
        resources.loadSound(sourceFolder() + "/sounds/dungeon.wav", label);
    }

    ~SoundProbe()
    {
        ResourceManager& resources = ResourceManager::getInstance();
        stop();
        resources.unloadSound(label);
        resources.loadSound(sourceFolder() + "/" + gameFile, label);
    }

    SoundProbe(const SoundProbe&) = delete;
    SoundProbe& operator=(const SoundProbe&) = delete;

    /// Whether the game has started the sound (and not more than 30 seconds ago).
    bool playing() const
    {
        const Sound* sound = ResourceManager::getInstance().getSound(label);
        return sound != nullptr && sound->getStatus() == sf::SoundSource::Status::Playing;
    }

    /// Silences it, so that the next check sees only what follows.
    void stop() const
    {
        if (Sound* sound = ResourceManager::getInstance().getSound(label))
            sound->stop();
    }

private:
    std::string label;
    std::string gameFile;
};
