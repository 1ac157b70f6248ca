#include "DisplayManager.h"

#include "displayDefaults.h"
#include "sfmlCompat.h"
#include "utility.h"

#include <algorithm>
#include <cstdlib>

namespace
{
const sf::Color BACKGROUND(0, 0, 0, 255);

// Glyph quads reach one texel past the glyph on every side, so smoothing fades out cleanly
constexpr float GLYPH_PADDING = 1.0f;

// Pending vertices beyond which drawing goes out early (order is kept), so a caller that never
// shows a frame does not collect drawing without end; about 65,000 characters, over eight
// full screens drawn four times, still go out in one draw call
constexpr std::size_t MAX_PENDING_VERTICES = 12 * 65536;

// Centre of the small white square the font texture keeps at its top-left corner: untextured
// shapes sample it, so cells, glyphs and outlines share one texture and one draw call
const sf::Vector2f WHITE_TEXEL(1.0f, 1.0f);

// Colours outside the table are drawn white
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

// The window library aborts when it finds no display; a missing DISPLAY is caught first
bool displayNamed()
{
    const char* name = std::getenv("DISPLAY");
    return name != nullptr && name[0] != '\0';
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
    // The program's entry tells the person; here the engine only refuses
    if (!displayNamed())
        return -1;
    window = openTitledWindow(WINDOW_HORIZONTAL_PIXELS, WINDOW_VERTICAL_PIXELS, WINDOW_BITS_PER_PIXEL, WINDOW_TITLE);
    // The game draws its own aiming mark
    window->setMouseCursorVisible(false);
    window->setVerticalSyncEnabled(true);
    fontLoaded = openFont(font, FONT_FILE);
    if (!fontLoaded)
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
    const float px = pixelPos.getX();
    const float py = pixelPos.getY();

    // The cell background is drawn in every case, so a character always blanks its cell
    appendQuad(sf::FloatRect(sf::Vector2f(px - cellWidth() / 10, py + cellHeight() / 5),
                             sf::Vector2f(cellWidth(), cellHeight())),
               BACKGROUND);

    if (color == Color::Undefined)
        return -1;

    // The glyph quad, placed as a one-character bold text at (px, py) places it: on a
    // baseline one character size below the text's top
    const sf::Glyph* glyph = glyphFor(ch);
    if (glyph == nullptr)
        return 0;
    const float baseline = static_cast<float>(characterSize());
    const sf::FloatRect& bounds = glyph->bounds;
    const float left = rectLeft(bounds) - GLYPH_PADDING;
    const float top = rectTop(bounds) - GLYPH_PADDING;
    const float right = rectLeft(bounds) + rectWidth(bounds) + GLYPH_PADDING;
    const float bottom = rectTop(bounds) + rectHeight(bounds) + GLYPH_PADDING;
    const sf::IntRect& rect = glyph->textureRect;
    const float u1 = static_cast<float>(rectLeft(rect)) - GLYPH_PADDING;
    const float v1 = static_cast<float>(rectTop(rect)) - GLYPH_PADDING;
    const float u2 = static_cast<float>(rectLeft(rect) + rectWidth(rect)) + GLYPH_PADDING;
    const float v2 = static_cast<float>(rectTop(rect) + rectHeight(rect)) + GLYPH_PADDING;
    const sf::Color fill = toSfColor(color);
    // Same corners and the same diagonal as the text's own quad, so smoothing lands alike
    const sf::Vertex topLeft{sf::Vector2f(px + left, py + (baseline + top)), fill, sf::Vector2f(u1, v1)};
    const sf::Vertex topRight{sf::Vector2f(px + right, py + (baseline + top)), fill, sf::Vector2f(u2, v1)};
    const sf::Vertex bottomLeft{sf::Vector2f(px + left, py + (baseline + bottom)), fill, sf::Vector2f(u1, v2)};
    const sf::Vertex bottomRight{sf::Vector2f(px + right, py + (baseline + bottom)), fill, sf::Vector2f(u2, v2)};
    pending.insert(pending.end(), {topLeft, topRight, bottomLeft, bottomLeft, topRight, bottomRight});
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
    if (color == Color::Undefined)
        return -1;
    const Vector pixelPos = cellsToPixels(worldToView(worldBox.getCorner()));
    const float width = worldBox.getHorizontal() * cellWidth();
    const float height = worldBox.getVertical() * cellHeight();

    // A one-pixel frame just outside the box, as four edges (the inside stays as it is)
    const float left = std::min(pixelPos.getX(), pixelPos.getX() + width);
    const float top = std::min(pixelPos.getY(), pixelPos.getY() + height);
    const float right = std::max(pixelPos.getX(), pixelPos.getX() + width);
    const float bottom = std::max(pixelPos.getY(), pixelPos.getY() + height);
    const sf::Color edge = toSfColor(color);
    appendQuad(sf::FloatRect(sf::Vector2f(left - 1, top - 1), sf::Vector2f(right - left + 2, 1)), edge);
    appendQuad(sf::FloatRect(sf::Vector2f(left - 1, bottom), sf::Vector2f(right - left + 2, 1)), edge);
    appendQuad(sf::FloatRect(sf::Vector2f(left - 1, top), sf::Vector2f(1, bottom - top)), edge);
    appendQuad(sf::FloatRect(sf::Vector2f(right, top), sf::Vector2f(1, bottom - top)), edge);
    return 0;
}

int DisplayManager::swapBuffers()
{
    if (!window)
        return -1;
    flush();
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

sf::RenderWindow* DisplayManager::getWindow()
{
    flush();
    return window.get();
}

unsigned int DisplayManager::characterSize() const
{
    return static_cast<unsigned int>(2 * std::min(cellWidth(), cellHeight()));
}

// The glyph a one-character text shows for ch, or null when it shows none: blanks, tabs and
// line breaks have no picture (a carriage return is skipped), nor (with SFML 3.1 and later)
// characters the font lacks, and without a font nothing has one
const sf::Glyph* DisplayManager::glyphFor(char ch)
{
    if (!fontLoaded)
        return nullptr;
    const auto slot = static_cast<unsigned char>(ch);
    if (glyphState[slot] == 0)
    {
        // Converted as the text converts a char, so bytes above 127 find the same glyph
        const char32_t codePoint = sf::String(ch)[0];
        const bool blank = codePoint == U' ' || codePoint == U'\t' || codePoint == U'\n' || codePoint == U'\r' ||
                           !textShowsCharacter(font, codePoint);
        if (!blank)
            glyphs[slot] = font.getGlyph(codePoint, characterSize(), true);
        glyphState[slot] = blank ? -1 : 1;
    }
    return glyphState[slot] > 0 ? &glyphs[slot] : nullptr;
}

void DisplayManager::appendQuad(sf::FloatRect area, sf::Color color)
{
    // A flat quad cut to the window paints the same pixels, and spares the renderer clipping the
    // batch (cells of the first column and the last row reach past the window's edges)
    const float left = std::max(rectLeft(area), 0.0f);
    const float top = std::max(rectTop(area), 0.0f);
    const float right = std::min(rectLeft(area) + rectWidth(area), static_cast<float>(horizontalPixels));
    const float bottom = std::min(rectTop(area) + rectHeight(area), static_cast<float>(verticalPixels));
    if (!(left < right && top < bottom))
        return;
    const sf::Vertex topLeft{sf::Vector2f(left, top), color, WHITE_TEXEL};
    const sf::Vertex topRight{sf::Vector2f(right, top), color, WHITE_TEXEL};
    const sf::Vertex bottomLeft{sf::Vector2f(left, bottom), color, WHITE_TEXEL};
    const sf::Vertex bottomRight{sf::Vector2f(right, bottom), color, WHITE_TEXEL};
    pending.insert(pending.end(), {topLeft, topRight, bottomLeft, bottomLeft, topRight, bottomRight});
    if (pending.size() >= MAX_PENDING_VERTICES)
        flush();
}

// Draws everything pending in one call; the font texture is fetched now, after every glyph
// of the batch has been placed in it
void DisplayManager::flush()
{
    if (pending.empty() || !window)
        return;
    const sf::RenderStates states(&font.getTexture(characterSize()));
    window->draw(pending.data(), pending.size(), sf::PrimitiveType::Triangles, states);
    ++drawCalls;
    pending.clear();
}
