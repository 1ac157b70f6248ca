#pragma once

#include <SFML/Graphics.hpp>
#include <string>

/// Starts the display once per process, with the project's font; false when no window opened.
bool startDisplay();
/// Whether this process has opened the display's window already.
bool displayStarted();
/// What the window's drawing buffer holds now, everything drawn so far included.
sf::Image captureWindow();
/// Clears the drawing buffer to black without showing it.
void clearWindow();
/// The world drawn now as the loop draws it, on a cleared buffer; the frame is then shown, as the
/// loop shows it.
sf::Image drawnFrame();

/// A rectangle of window pixels: its left and top edges, its width and height.
struct PixelArea
{
    PixelArea() = default;
    PixelArea(int areaLeft, int areaTop, int areaWidth, int areaHeight)
        : left(areaLeft), top(areaTop), width(areaWidth), height(areaHeight)
    {
    }
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

/// The pixels of the view cell (column, row): 12 wide from x = 12 * column, 32 high from y = 32 * row.
PixelArea cellPixels(int column, int row);
/// How many pixels in the area are not black.
int litPixels(const sf::Image& image, PixelArea area);
/// How many pixels in the area have exactly this colour.
int pixelsOf(const sf::Image& image, PixelArea area, sf::Color color);
/// The colour of the pixel at (x, y), which lies inside the image.
sf::Color pixelAt(const sf::Image& image, unsigned x, unsigned y);
/// One letter per cell of a view row, from the ink inside the cell's middle: '.' for none, else
/// the colour of its brightest pixel, R G Y B M C W (Black never shows).
std::string inkRow(const sf::Image& image, int row, int firstColumn, int lastColumn);
