/*
 * Saves half-size copies of test pictures when VP_SCREENSHOTS names a folder. Each 2 x 2 block of
 * pixels is averaged into one opaque pixel, and the result is written as PNG.
 */
#include "ReadmeShots.h"

#include "Screen.h"
#include "sfmlCompat.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

bool keepForReadme(const sf::Image& picture, const std::string& name)
{
    const char* folder = std::getenv("VP_SCREENSHOTS");
    // An empty value is treated like an unset variable, and both report success.
    if (folder == nullptr || *folder == '\0')
        return true;
    // Half size keeps the files small; each output pixel is the mean of a 2 x 2 block
    const sf::Vector2u size = picture.getSize();
    // Odd sizes round down, so a last odd row or column is dropped; e.g. 101 x 51 gives 50 x 25.
    const unsigned width = size.x / 2;
    const unsigned height = size.y / 2;
    std::vector<std::uint8_t> half;
    half.reserve(static_cast<std::size_t>(width) * height * 4);
    for (unsigned y = 0; y < height; ++y)
        for (unsigned x = 0; x < width; ++x)
        {
            unsigned red = 0;
            unsigned green = 0;
            unsigned blue = 0;
            for (unsigned dy = 0; dy < 2; ++dy)
                for (unsigned dx = 0; dx < 2; ++dx)
                {
                    const sf::Color c = pixelAt(picture, 2 * x + dx, 2 * y + dy);
                    red += c.r;
                    green += c.g;
                    blue += c.b;
                }
            // A sum of four channels is at most 1020, so the quarter fits a byte; alpha is set to
            // 255, so any transparency in the source is dropped.
            half.insert(half.end(), {static_cast<std::uint8_t>(red / 4), static_cast<std::uint8_t>(green / 4),
                                     static_cast<std::uint8_t>(blue / 4), 255});
        }
    return makeImage(width, height, half.data()).saveToFile(std::string(folder) + "/" + name + ".png");
}
