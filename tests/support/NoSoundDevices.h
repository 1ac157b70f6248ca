#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

/// Shows this process a machine without any sound device while it lives: OpenAL Soft (SFML 2)
/// gets a driver that does not exist, and the system's sound server and ALSA (SFML 3) are not
/// found. The audio libraries read these when the process makes its first audio object.
class NoSoundDevices
{
public:
    NoSoundDevices();
    /// Restores the environment as it was.
    ~NoSoundDevices();
    NoSoundDevices(const NoSoundDevices&) = delete;
    NoSoundDevices& operator=(const NoSoundDevices&) = delete;

private:
    // Each variable changed, with its earlier value (none when it was unset)
    std::vector<std::pair<std::string, std::optional<std::string>>> previous;
};
