/*
 * Starts the engine's display for tests, captures its drawing buffer into images and inspects them
 * cell by cell. A screen cell is 12 x 32 pixels. litPixels, pixelsOf and inkRow clip each area to
 * the image before reading, while pixelAt reads the raw RGBA bytes unchecked. drawnFrame needs
 * startDisplay first: it clears, draws the world, captures, then swaps.
 */
#include "Screen.h"

#include "DisplayManager.h"
#include "TempFolder.h"
#include "WorldManager.h"
#include "sfmlCompat.h"

#include <algorithm>

bool startDisplay()
{
    DisplayManager& display = DisplayManager::getInstance();
    // Only the first call starts the display; later calls only report whether the window exists.
    if (display.getWindow() == nullptr)
    {
        // The font is read from the working folder at start-up
        const TempFolder folder;
        folder.provideFont();
        display.startUp();
    }
    return display.getWindow() != nullptr;
}

bool displayStarted()
{
    return DisplayManager::getInstance().getWindow() != nullptr;
}

sf::Image captureWindow()
{
    sf::RenderWindow* window = DisplayManager::getInstance().getWindow();
    if (window == nullptr)
        return sf::Image();
    // Copying the window reads its drawing buffer, which swapBuffers has not shown yet
    sf::Texture copy;
    if (!sizeTexture(copy, window->getSize()))
        return sf::Image();
    copy.update(*window);
    return copy.copyToImage();
}

void clearWindow()
{
    sf::RenderWindow* window = DisplayManager::getInstance().getWindow();
    if (window != nullptr)
        window->clear(sf::Color::Black);
}

PixelArea cellPixels(int column, int row)
{
    // E.g. cell (3, 2) covers x 36 to 47 and y 64 to 95.
    return PixelArea(12 * column, 32 * row, 12, 32);
}

namespace
{
// The part of the area that lies inside the image
PixelArea clipped(const sf::Image& image, PixelArea area)
{
    // E.g. the area (-5, 0, 20, 10) on a 100 x 100 image becomes (0, 0, 15, 10).
    const int left = std::max(area.left, 0);
    const int top = std::max(area.top, 0);
    const int right = std::min(area.left + area.width, static_cast<int>(image.getSize().x));
    const int bottom = std::min(area.top + area.height, static_cast<int>(image.getSize().y));
    // An area wholly outside the image gives an empty area, so the loops over it do nothing.
    if (!(left < right && top < bottom))
        return PixelArea();
    return PixelArea(left, top, right - left, bottom - top);
}

bool isBlack(sf::Color c)
{
    return c.r == 0 && c.g == 0 && c.b == 0;
}

// A colour's letter from the channels that are at least half of its brightest channel
char colorLetter(sf::Color c)
{
    // E.g. (200, 120, 30): the top is 200, red and green reach half of it and blue does not, so
    // 'Y'; pure black would give 'W', so inkRow filters it first.
    const int top = std::max({c.r, c.g, c.b});
    const bool r = c.r * 2 >= top;
    const bool g = c.g * 2 >= top;
    const bool b = c.b * 2 >= top;
    if (r && g && b)
        return 'W';
    if (r && g)
        return 'Y';
    if (r && b)
        return 'M';
    if (g && b)
        return 'C';
    if (r)
        return 'R';
    if (g)
        return 'G';
    return 'B';
}
} // namespace

int litPixels(const sf::Image& image, PixelArea area)
{
    const PixelArea inside = clipped(image, area);
    int count = 0;
    for (int y = inside.top; y < inside.top + inside.height; ++y)
        for (int x = inside.left; x < inside.left + inside.width; ++x)
            count += isBlack(pixelAt(image, static_cast<unsigned>(x), static_cast<unsigned>(y))) ? 0 : 1;
    return count;
}

int pixelsOf(const sf::Image& image, PixelArea area, sf::Color color)
{
    const PixelArea inside = clipped(image, area);
    int count = 0;
    for (int y = inside.top; y < inside.top + inside.height; ++y)
        for (int x = inside.left; x < inside.left + inside.width; ++x)
            count += pixelAt(image, static_cast<unsigned>(x), static_cast<unsigned>(y)) == color ? 1 : 0;
    return count;
}

sf::Color pixelAt(const sf::Image& image, unsigned x, unsigned y)
{
    // Four bytes a pixel, red, green, blue and alpha, row after row
    const std::size_t at = 4 * (static_cast<std::size_t>(y) * image.getSize().x + x);
    const auto* rgba = image.getPixelsPtr() + at;
    return sf::Color(rgba[0], rgba[1], rgba[2], rgba[3]);
}

std::string inkRow(const sf::Image& image, int row, int firstColumn, int lastColumn)
{
    std::string letters;
    for (int column = firstColumn; column <= lastColumn; ++column)
    {
        // The middle of the cell, clear of neighbours' overhang and of the background's offset
        const PixelArea cell = cellPixels(column, row);
        // An 8 x 22 window inset 2 from the cell's left and 8 from its top.
        const PixelArea middle = clipped(image, PixelArea(cell.left + 2, cell.top + 8, 8, 22));
        sf::Color brightest = sf::Color::Black;
        for (int y = middle.top; y < middle.top + middle.height; ++y)
            for (int x = middle.left; x < middle.left + middle.width; ++x)
            {
                const sf::Color c = pixelAt(image, static_cast<unsigned>(x), static_cast<unsigned>(y));
                // Brightness is the sum of the channels; on a tie the first pixel found is kept.
                if (c.r + c.g + c.b > brightest.r + brightest.g + brightest.b)
                    brightest = c;
            }
        // A cell whose middle lies outside the image keeps black and shows '.'.
        letters += isBlack(brightest) ? '.' : colorLetter(brightest);
    }
    return letters;
}

sf::Image drawnFrame()
{
    // Clearing first keeps earlier drawing out of the capture.
    clearWindow();
    WorldManager::getInstance().draw();
    // The capture comes before the swap because it reads the buffer that is being drawn.
    const sf::Image frame = captureWindow();
    DisplayManager::getInstance().swapBuffers();
    return frame;
}
