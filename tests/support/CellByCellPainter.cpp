/*
 * Draws characters, strings and outlines one cell at a time, straight to DisplayManager's window.
 * Each character first blanks its cell with a black rectangle and then draws a one-character
 * sf::Text in the project font. Strings are laid out as repeated drawCharacter calls, and outlines
 * are a transparent rectangle with a one-pixel border. The three shapes are kept between calls,
 * with only their size, colour and position set again each time, and drawCalls counts each
 * window.draw.
 */
#include "CellByCellPainter.h"

#include "sfmlCompat.h"
#include "sourceFolder.h"
#include "utility.h"

#include <algorithm>

namespace
{
DisplayManager& display()
{
    return DisplayManager::getInstance();
}
} // namespace

// Every colour is fully opaque; Undefined and any other value fall through to white.
sf::Color tableColor(Color color)
{
    switch (color)
    {
    case Color::Black:
        return sf::Color(0, 0, 0, 255);
    case Color::Red:
        return sf::Color(255, 0, 0, 255);
    case Color::Green:
        return sf::Color(0, 255, 0, 255);
    case Color::Yellow:
        return sf::Color(255, 255, 0, 255);
    case Color::Blue:
        return sf::Color(0, 0, 255, 255);
    case Color::Magenta:
        return sf::Color(255, 0, 255, 255);
    case Color::Cyan:
        return sf::Color(0, 255, 255, 255);
    default:
        return sf::Color(255, 255, 255, 255);
    }
}

// `font` is declared before `character`, so it exists when makeText receives it; the font file is
// opened afterwards, in the body.
CellByCellPainter::CellByCellPainter() : character(makeText(font))
{
    openFont(font, sourceFolder() + "/vp-font.ttf");
}

int CellByCellPainter::drawCharacter(Vector worldPosition, char ch, Color color)
{
    sf::RenderWindow& window = *display().getWindow();
    // A world position is first shifted into the view, then scaled to pixels.
    const Vector pixelPos = display().cellsToPixels(worldToView(worldPosition));
    const float width = display().cellWidth();
    const float height = display().cellHeight();

    // Cell background: 12 x 32 pixels, 1.2 left of and 6.4 below the cell's pixel position
    background.setSize(sf::Vector2f(width, height));
    background.setFillColor(sf::Color(0, 0, 0, 255));
    background.setPosition(sf::Vector2f(pixelPos.getX() - width / 10, pixelPos.getY() + height / 5));
    window.draw(background);
    ++drawCalls;
    // The background has already been drawn and counted, so an Undefined cell ends up black and
    // adds one draw call.
    if (color == Color::Undefined)
        return -1;

    // The character: bold, 24 pixels, at the cell's pixel position
    character.setString(sf::String(ch));
    character.setStyle(sf::Text::Style::Bold);
    // Twice the smaller cell side.
    character.setCharacterSize(static_cast<unsigned>(2 * std::min(width, height)));
    character.setFillColor(tableColor(color));
    character.setPosition(sf::Vector2f(pixelPos.getX(), pixelPos.getY()));
    window.draw(character);
    ++drawCalls;
    return 0;
}

int CellByCellPainter::drawString(Vector worldPosition, const std::string& text, Justification justification,
                                  Color color)
{
    Vector start = worldPosition;
    // Integer division: "abcde" centred at x = 40 starts at 38; a four-character string also
    // starts at 38. Right justification puts the last character at x - 1.
    if (justification == Justification::Center)
        start.setX(worldPosition.getX() - static_cast<float>(text.size() / 2));
    else if (justification == Justification::Right)
        start.setX(worldPosition.getX() - static_cast<float>(text.size()));
    for (std::size_t i = 0; i < text.size(); ++i)
        drawCharacter(Vector(start.getX() + static_cast<float>(i), start.getY()), text[i], color);
    return 0;
}

int CellByCellPainter::drawOutline(Box worldBox, Color color)
{
    const Vector pixelPos = display().cellsToPixels(worldToView(worldBox.getCorner()));
    outline.setSize(sf::Vector2f(worldBox.getHorizontal() * display().cellWidth(),
                                 worldBox.getVertical() * display().cellHeight()));
    outline.setOutlineThickness(1.0f);
    // Undefined returns before anything is drawn or counted.
    if (color == Color::Undefined)
        return -1;
    outline.setOutlineColor(tableColor(color));
    // A transparent fill leaves only the border visible.
    outline.setFillColor(sf::Color(0, 0, 0, 0));
    outline.setPosition(sf::Vector2f(pixelPos.getX(), pixelPos.getY()));
    display().getWindow()->draw(outline);
    ++drawCalls;
    return 0;
}
