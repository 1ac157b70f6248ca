// Feeds arbitrary bytes to the sprite reader as a stream, then exercises the sprite it made: the
// reader must never crash, read out of bounds or allocate without bound.
#include "Sprite.h"

#include "SpriteReader.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::istringstream stream(std::string(reinterpret_cast<const char*>(data), size));
    const std::unique_ptr<Sprite> sprite = SpriteReader::read(stream);
    // Touch every frame the reader produced, and one past the end
    std::size_t characters = 0;
    for (int i = 0; i <= sprite->getFrameCount(); ++i)
        characters += sprite->getFrame(i).getText().size();
    (void)characters;
    return 0;
}
