// Feeds arbitrary bytes to the sprite reader as a stream, asking what is wrong with them, then
// exercises the sprite it made and the problems it told: the reader must never crash, read out of
// bounds or allocate without bound, and asking for the problems must not change the sprite.
#include "Sprite.h"

#include "SpriteReader.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::istringstream stream(bytes);
    std::vector<LoadReport> problems;
    const std::unique_ptr<Sprite> sprite = SpriteReader::read(stream, &problems);
    if (problems.size() > SpriteReader::MAX_PROBLEMS)
        std::abort();
    for (const LoadReport& problem : problems)
        if (problem.describe().empty())
            std::abort();
    std::istringstream again(bytes);
    const std::unique_ptr<Sprite> plain = SpriteReader::read(again);
    if (plain->getFrameCount() != sprite->getFrameCount() || plain->getColor() != sprite->getColor() ||
        plain->getWidth() != sprite->getWidth())
        std::abort();
    // Touch every frame the reader produced, and one past the end
    std::size_t characters = 0;
    for (int i = 0; i <= sprite->getFrameCount(); ++i)
        characters += sprite->getFrame(i).getText().size();
    (void)characters;
    return 0;
}
