// The capture where SFML plays through OpenAL Soft: its wave writer mixes into a file.
#include "AudioCapture.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

namespace fs = std::filesystem;

namespace
{
const char* const WAVE_FILE = "mix.wav";
} // namespace

AudioCapture::AudioCapture(std::string captureFolder) : folder(std::move(captureFolder))
{
    std::ofstream(fs::path(folder) / "alsoft.conf")
        << "[wave]\nfile = " << (fs::path(folder) / WAVE_FILE).string() << "\n";
}

AudioCapture::~AudioCapture() = default;

std::vector<std::string> AudioCapture::environment() const
{
    return {"ALSOFT_DRIVERS=wave", "ALSOFT_CONF=" + (fs::path(folder) / "alsoft.conf").string()};
}

std::string AudioCapture::finish()
{
    // The writer has finished the file when the program ended
    std::ifstream in(fs::path(folder) / WAVE_FILE, std::ios::binary);
    std::ostringstream contents;
    contents << in.rdbuf();
    return contents.str();
}
