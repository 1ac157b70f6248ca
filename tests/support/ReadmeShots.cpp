#include "ReadmeShots.h"

#include <cstdint>
#include <cstdlib>

bool keepForReadme(const sf::Image& picture, const std::string& name)
{
    const char* folder = std::getenv("VP_SCREENSHOTS");
    if (folder == nullptr || *folder == '\0')
        return true;
    // Half size keeps the files small; each output pixel is the mean of a 2 x 2 block
    const sf::Vector2u size = picture.getSize();
    sf::Image half;
    half.create(size.x / 2, size.y / 2);
    for (unsigned y = 0; y < size.y / 2; ++y)
        for (unsigned x = 0; x < size.x / 2; ++x)
        {
            unsigned red = 0;
            unsigned green = 0;
            unsigned blue = 0;
            for (unsigned dy = 0; dy < 2; ++dy)
                for (unsigned dx = 0; dx < 2; ++dx)
                {
                    const sf::Color c = picture.getPixel(2 * x + dx, 2 * y + dy);
                    red += c.r;
                    green += c.g;
                    blue += c.b;
                }
            half.setPixel(x, y,
                          sf::Color(static_cast<std::uint8_t>(red / 4), static_cast<std::uint8_t>(green / 4),
                                    static_cast<std::uint8_t>(blue / 4)));
        }
    return half.saveToFile(std::string(folder) + "/" + name + ".png");
}
