#include "DisplayManager.h"

#include "displayDefaults.h"
#include "utility.h"

#include <algorithm>

namespace
{
const sf::Color BACKGROUND(0, 0, 0, 255);

sf::Color toSfColor(Color color)
{
    switch (color)
    {
    case Color::Black:
        return sf::Color::Black;
    case Color::Red:
        return sf::Color::Red;
    case Color::Green:
        return sf::Color::Green;
    case Color::Yellow:
        return sf::Color::Yellow;
    case Color::Blue:
        return sf::Color::Blue;
    case Color::Magenta:
        return sf::Color::Magenta;
    case Color::Cyan:
        return sf::Color::Cyan;
    case Color::White:
    case Color::Undefined:
        break;
    }
    return sf::Color::White;
}
} // namespace

DisplayManager::DisplayManager()
    : horizontalPixels(WINDOW_HORIZONTAL_PIXELS), verticalPixels(WINDOW_VERTICAL_PIXELS),
      horizontal(WINDOW_HORIZONTAL_CHARS), vertical(WINDOW_VERTICAL_CHARS)
{
}

DisplayManager& DisplayManager::getInstance()
{
    static DisplayManager instance;
    return instance;
}

int DisplayManager::startUp()
{
    if (window)
        return 0;
    window = std::make_unique<sf::RenderWindow>(
        sf::VideoMode(WINDOW_HORIZONTAL_PIXELS, WINDOW_VERTICAL_PIXELS, WINDOW_BITS_PER_PIXEL), WINDOW_TITLE,
        sf::Style::Titlebar, sf::ContextSettings());
    // The game draws its own aiming mark
    window->setMouseCursorVisible(false);
    window->setVerticalSyncEnabled(true);
    if (!font.loadFromFile(FONT_FILE))
        return -1;
    return 0;
}

void DisplayManager::shutDown()
{
    if (window)
        window->close();
}

int DisplayManager::drawCharacter(Vector worldPosition, char ch, Color color)
{
    if (!window)
        return -1;
    const Vector pixelPos = cellsToPixels(worldToView(worldPosition));

    // The cell background is drawn in every case, so a character always blanks its cell
    if (!cellBackground)
        cellBackground = std::make_unique<sf::RectangleShape>();
    cellBackground->setSize(sf::Vector2f(cellWidth(), cellHeight()));
    cellBackground->setFillColor(BACKGROUND);
    cellBackground->setPosition(pixelPos.getX() - cellWidth() / 10, pixelPos.getY() + cellHeight() / 5);
    window->draw(*cellBackground);

    if (color == Color::Undefined)
        return -1;

    if (!character)
        character = std::make_unique<sf::Text>(sf::String(), font);
    character->setString(sf::String(ch));
    character->setStyle(sf::Text::Bold);
    character->setCharacterSize(static_cast<unsigned>(2 * std::min(cellWidth(), cellHeight())));
    character->setFillColor(toSfColor(color));
    character->setPosition(pixelPos.getX(), pixelPos.getY());
    window->draw(*character);
    return 0;
}

int DisplayManager::drawString(Vector worldPosition, std::string text, Justification justification, Color color)
{
    if (!window)
        return 1;
    Vector start = worldPosition;
    const std::size_t length = text.size();
    if (justification == Justification::Center)
        start.setX(worldPosition.getX() - static_cast<float>(length / 2));
    else if (justification == Justification::Right)
        start.setX(worldPosition.getX() - static_cast<float>(length));
    for (std::size_t i = 0; i < length; ++i)
        drawCharacter(Vector(start.getX() + static_cast<float>(i), start.getY()), text[i], color);
    return 0;
}

int DisplayManager::drawOutline(Box worldBox, Color color)
{
    if (!window)
        return -1;
    const Vector pixelPos = cellsToPixels(worldToView(worldBox.getCorner()));
    if (!outline)
        outline = std::make_unique<sf::RectangleShape>();
    outline->setSize(
        sf::Vector2f(worldBox.getHorizontal() * cellWidth(), worldBox.getVertical() * cellHeight()));
    outline->setOutlineThickness(1.0f);
    if (color == Color::Undefined)
        return -1;
    outline->setOutlineColor(toSfColor(color));
    outline->setFillColor(sf::Color(0, 0, 0, 0));
    outline->setPosition(pixelPos.getX(), pixelPos.getY());
    window->draw(*outline);
    return 0;
}

int DisplayManager::swapBuffers()
{
    if (!window)
        return -1;
    window->display();
    window->clear(BACKGROUND);
    return 0;
}

float DisplayManager::cellWidth() const
{
    return static_cast<float>(horizontalPixels / horizontal);
}

float DisplayManager::cellHeight() const
{
    return static_cast<float>(verticalPixels / vertical);
}

Vector DisplayManager::cellsToPixels(Vector cells) const
{
    return Vector(cells.getX() * cellWidth(), cells.getY() * cellHeight());
}

Vector DisplayManager::pixelsToCells(Vector pixels) const
{
    return Vector(pixels.getX() / cellWidth(), pixels.getY() / cellHeight());
}
