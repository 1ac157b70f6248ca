// Feeds arbitrary bytes to the sprite file reader as a file on disk, then exercises the sprite it
// made: the reader must never crash, read out of bounds or allocate without bound.
#include "Sprite.h"

#include "ResourceManager.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>

namespace
{
std::string scratchFile()
{
    // tmpfs when there is one, so each run costs no disk I/O
    const char* folder = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    return std::string(folder) + "/vp-fuzz-sprite-" + std::to_string(getpid()) + ".txt";
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string path = scratchFile();
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return 0;
    std::fwrite(data, 1, size, file);
    std::fclose(file);

    ResourceManager& resources = ResourceManager::getInstance();
    if (resources.loadSprite(path, "fuzz") != 0)
        return 0;
    const Sprite* sprite = resources.getSprite("fuzz");
    // Touch every frame the reader produced, and one past the end
    std::size_t characters = 0;
    for (int i = 0; i <= sprite->getFrameCount(); ++i)
        characters += sprite->getFrame(i).getText().size();
    (void)characters;
    resources.unloadSprite("fuzz");
    return 0;
}
