#include "NoSoundDevices.h"

#include <cstdlib>

NoSoundDevices::NoSoundDevices()
{
    const std::pair<const char*, const char*> settings[] = {
        // OpenAL Soft: only this driver, which does not exist
        {"ALSOFT_DRIVERS", "nonexistent"},
        // PulseAudio and PipeWire clients: a server address where nothing listens
        {"PULSE_SERVER", "unix:/nonexistent/vesperine-no-sound-server"},
        // ALSA: an empty configuration, which names no device
        {"ALSA_CONFIG_PATH", "/dev/null"},
    };
    for (const auto& [name, value] : settings)
    {
        const char* before = std::getenv(name);
        previous.emplace_back(name, before == nullptr ? std::nullopt : std::optional<std::string>(before));
        setenv(name, value, 1);
    }
}

NoSoundDevices::~NoSoundDevices()
{
    for (const auto& [name, value] : previous)
    {
        if (value)
            setenv(name.c_str(), value->c_str(), 1);
        else
            unsetenv(name.c_str());
    }
}
