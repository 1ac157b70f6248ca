#include "DisplayManager.h"

#include "WorldManager.h"
#include "desktopSession.h"
#include "displayCheck.h"
#include "displayDefaults.h"
#include "sfmlCompat.h"
#include "utility.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace
{
const sf::Color BACKGROUND(0, 0, 0, 255);

// Glyph quads reach one texel past the glyph on every side, so smoothing fades out cleanly
constexpr float GLYPH_PADDING = 1.0f;

// Centre of the small white square the font texture keeps at its top-left corner: untextured
// shapes sample it, so cells, glyphs and outlines share one texture and go out together
const OcclusionGrid::Rect WHITE_TEXEL{1.0f, 1.0f, 1.0f, 1.0f};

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
} // namespace

DisplayManager::DisplayManager()
    : horizontalPixels(WINDOW_HORIZONTAL_PIXELS), verticalPixels(WINDOW_VERTICAL_PIXELS),
      horizontal(WINDOW_HORIZONTAL_CHARS), vertical(WINDOW_VERTICAL_CHARS), title(WINDOW_TITLE),
      windowClass(WINDOW_CLASS)
{
    batch.setArea(static_cast<float>(horizontalPixels), static_cast<float>(verticalPixels), cellWidth(), cellHeight());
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
    // The window library aborts when it finds no display, so look first; the program's entry tells
    // the person, here the engine only refuses. The look's connection stays open until the window
    // has its own: a server that resets when its last client leaves would otherwise drop the
    // window library's connection as it opens.
    void* probe = holdDesktop();
    if (probe == nullptr)
        return -1;
    // Nor can it draw on a server without OpenGL, or a screen of too few colours
    if (!displayProblem().empty())
    {
        releaseDesktop(probe);
        return -1;
    }
    // The window library takes the title a window opens with as its class; the title follows
    window = openTitledWindow(WINDOW_HORIZONTAL_PIXELS * scale, WINDOW_VERTICAL_PIXELS * scale, WINDOW_BITS_PER_PIXEL,
                              windowClass);
    if (title != windowClass)
        window->setTitle(title);
    releaseDesktop(probe);
    if (hasStartIcon)
    {
        setWindowIcon(*window, startIcon);
        setDesktopIcon(*window, startIcon);
    }
    // The game draws its own aiming mark
    window->setMouseCursorVisible(false);
    window->setVerticalSyncEnabled(true);
    // A larger window shows the picture drawn at its own size, each pixel made a larger square
    if (scale > 1)
        placePicture();
    fontLoaded = openFont(font, FONT_FILE);
    if (!fontLoaded)
        return -1;
    measureReach();
    return 0;
}

void DisplayManager::shutDown()
{
    if (window)
        window->close();
}

int DisplayManager::setIcon(const void* imageFile, std::size_t size)
{
    sf::Image image;
    if (!image.loadFromMemory(imageFile, size))
        return -1;
    // Kept also for the window the switch to and from full screen opens
    startIcon = image;
    hasStartIcon = true;
    if (!window)
        return 0;
    setWindowIcon(*window, image);
    setDesktopIcon(*window, image);
    return 0;
}

int DisplayManager::drawCharacter(Vector worldPosition, char ch, Color color)
{
    if (!window)
        return -1;
    ++charactersDrawn;
    const Vector pixelPosition = cellsToPixels(worldToView(worldPosition));

    // The cell background is drawn in every case, so a character always blanks its cell
    const float left = pixelPosition.getX() - cellWidth() / 10;
    const float top = pixelPosition.getY() + cellHeight() / 5;
    addFlatQuad(OcclusionGrid::Rect{left, top, left + cellWidth(), top + cellHeight()}, BACKGROUND);

    if (color == Color::Undefined)
        return -1;
    if (const sf::Glyph* glyph = glyphFor(ch))
        addGlyphQuad(pixelPosition, *glyph, toSfColor(color));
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

void DisplayManager::setTitle(std::string newTitle)
{
    title = std::move(newTitle);
    if (window)
        window->setTitle(title);
}

int DisplayManager::drawScreenString(Vector screenCell, std::string text, Justification justification, Color color)
{
    return drawString(viewToWorld(screenCell), std::move(text), justification, color);
}

int DisplayManager::drawOutline(Box worldBox, Color color)
{
    if (!window)
        return -1;
    if (color == Color::Undefined)
        return -1;
    const OcclusionGrid::Rect box = pixelBox(worldBox);
    const float left = box.left;
    const float top = box.top;
    const float right = box.right;
    const float bottom = box.bottom;
    const float width = right - left;
    const float height = bottom - top;
    const sf::Color edge = toSfColor(color);
    // An empty box has no inside to frame: as the window library's outlined rectangle, a box
    // without width is a bar one pixel either side of its left edge, one without height a bar
    // one pixel either side of its top edge, and a point nothing
    if (width == 0 || height == 0)
    {
        if (width != 0)
            addFlatQuad(OcclusionGrid::Rect{left, top - 1, right, top + 1}, edge);
        else if (height != 0)
            addFlatQuad(OcclusionGrid::Rect{left - 1, top, left + 1, bottom}, edge);
        return 0;
    }
    // A one-pixel frame just outside the box, as four edges (the inside stays as it is)
    const auto edgeAt = [](float x, float y, float w, float h) { return OcclusionGrid::Rect{x, y, x + w, y + h}; };
    addFlatQuad(edgeAt(left - 1, top - 1, right - left + 2, 1), edge);
    addFlatQuad(edgeAt(left - 1, bottom, right - left + 2, 1), edge);
    addFlatQuad(edgeAt(left - 1, top, 1, bottom - top), edge);
    addFlatQuad(edgeAt(right, top, 1, bottom - top), edge);
    return 0;
}

int DisplayManager::drawFilledBox(Box worldBox, Color color)
{
    if (!window || color == Color::Undefined)
        return -1;
    addFlatQuad(pixelBox(worldBox), toSfColor(color));
    return 0;
}

// A box of world cells in window pixels, its corners ordered whatever the box's signs
OcclusionGrid::Rect DisplayManager::pixelBox(Box worldBox) const
{
    const Vector corner = cellsToPixels(worldToView(worldBox.getCorner()));
    const float width = worldBox.getHorizontal() * cellWidth();
    const float height = worldBox.getVertical() * cellHeight();
    return OcclusionGrid::Rect{
        std::min(corner.getX(), corner.getX() + width), std::min(corner.getY(), corner.getY() + height),
        std::max(corner.getX(), corner.getX() + width), std::max(corner.getY(), corner.getY() + height)};
}

int DisplayManager::swapBuffers()
{
    if (!window)
        return -1;
    flush();
    if (picture)
    {
        showPicture();
        return 0;
    }
    window->display();
    window->clear(BACKGROUND);
    return 0;
}

int DisplayManager::setScale(int times)
{
    if (window || times < 1)
        return -1;
    scale = times;
    return 0;
}

int DisplayManager::toggleFullScreen()
{
    if (!window)
        return -1;
    flush();
    fullScreen = !fullScreen;
    if (fullScreen)
        reopenFullScreen(*window, windowClass);
    else
        reopenTitledWindow(*window, static_cast<unsigned>(WINDOW_HORIZONTAL_PIXELS * scale),
                           static_cast<unsigned>(WINDOW_VERTICAL_PIXELS * scale), WINDOW_BITS_PER_PIXEL, windowClass);
    // The window made again has nothing of what was set on it before
    if (title != windowClass)
        window->setTitle(title);
    if (hasStartIcon)
    {
        setWindowIcon(*window, startIcon);
        setDesktopIcon(*window, startIcon);
    }
    window->setMouseCursorVisible(false);
    window->setVerticalSyncEnabled(true);
    // Back in a window of the picture's own size, the drawing goes straight to it again
    if (!fullScreen && scale == 1)
        picture.reset();
    else
        placePicture();
    return 0;
}

Vector DisplayManager::windowToPicture(int x, int y) const
{
    if (!picture)
        return Vector(static_cast<float>(x), static_cast<float>(y));
    const float across = static_cast<float>(x - shownAt.x) / shownScale;
    const float down = static_cast<float>(y - shownAt.y) / shownScale;
    // At a whole scale every pixel of the window shows exactly one pixel of the picture
    if (shownScale == std::floor(shownScale))
        return Vector(std::floor(across), std::floor(down));
    return Vector(across, down);
}

// Where the frame is drawn: the picture when it is shown larger, else the window itself
sf::RenderTarget& DisplayManager::canvas()
{
    if (picture)
        return *picture;
    return *window;
}

// As large as a whole scale lets the picture fit in the window, in its middle: in a window of the
// scale's size exactly that size. A screen smaller than the picture shows it shrunk, smoothed.
// Without a picture to draw into (the graphics driver gives none), the frame is drawn straight
// to the window, at its own size.
void DisplayManager::placePicture()
{
    if (!picture)
    {
        auto made = std::make_unique<sf::RenderTexture>();
        if (!sizeRenderTexture(
                *made, sf::Vector2u(static_cast<unsigned>(horizontalPixels), static_cast<unsigned>(verticalPixels))))
            return;
        made->clear(BACKGROUND);
        picture = std::move(made);
    }
    const float pictureWidth = static_cast<float>(horizontalPixels);
    const float pictureHeight = static_cast<float>(verticalPixels);
    const sf::Vector2u size = window->getSize();
    const float width = static_cast<float>(size.x);
    const float height = static_cast<float>(size.y);
    const unsigned whole =
        std::min(size.x / static_cast<unsigned>(horizontalPixels), size.y / static_cast<unsigned>(verticalPixels));
    shownScale = whole >= 1 ? static_cast<float>(whole) : std::min(width / pictureWidth, height / pictureHeight);
    shownAt = sf::Vector2i(static_cast<int>(std::floor((width - shownScale * pictureWidth) / 2)),
                           static_cast<int>(std::floor((height - shownScale * pictureHeight) / 2)));
    coversWindow =
        shownAt == sf::Vector2i(0, 0) && shownScale * pictureWidth == width && shownScale * pictureHeight == height;
    // At a whole scale each pixel of the picture becomes a square of whole pixels
    picture->setSmooth(whole < 1);
}

// Shows the frame drawn into the picture, larger, on black, then clears the picture for the next
void DisplayManager::showPicture()
{
    picture->display();
    if (!coversWindow)
        window->clear(BACKGROUND);
    sf::Sprite shown(picture->getTexture());
    shown.setScale(sf::Vector2f(shownScale, shownScale));
    shown.setPosition(sf::Vector2f(static_cast<float>(shownAt.x), static_cast<float>(shownAt.y)));
    window->draw(shown);
    window->display();
    picture->clear(BACKGROUND);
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

DisplayManager::CellSpan DisplayManager::columnsInWindow(float first, int count) const
{
    return cellsInWindow(first, WorldManager::getInstance().getView().getCorner().getX(), count, cellWidth(),
                         horizontalPixels);
}

DisplayManager::CellSpan DisplayManager::rowsInWindow(float first, int count) const
{
    return cellsInWindow(first, WorldManager::getInstance().getView().getCorner().getY(), count, cellHeight(),
                         verticalPixels);
}

// Cell i of the run has its pixel place at (first + i - viewCorner) x cellSize. What it draws
// stays within the cell's reach of the cell that starts there. The span keeps one cell more at
// each end, so rounding never leaves out a cell that the window would show.
DisplayManager::CellSpan DisplayManager::cellsInWindow(float first, float viewCorner, int count, float cellSize,
                                                       int windowPixels) const
{
    if (!window || count <= 0)
        return CellSpan{};
    const double place = static_cast<double>(first) - static_cast<double>(viewCorner);
    // A place no arithmetic can bound keeps every cell: each is then judged on its own as it queues
    if (!std::isfinite(place))
        return CellSpan{0, count};
    const double reach = static_cast<double>(cellReach) + static_cast<double>(cellSize);
    const double size = static_cast<double>(cellSize);
    const double begin = std::floor(-reach / size - place) - 1;
    const double end = std::ceil((static_cast<double>(windowPixels) + reach) / size - place) + 1;
    const auto clamp = [count](double index)
    { return static_cast<int>(std::min(std::max(index, 0.0), static_cast<double>(count))); };
    return CellSpan{clamp(begin), clamp(end)};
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
        glyphState[slot] = blank || !textDrawsGlyph(glyphs[slot]) ? -1 : 1;
    }
    return glyphState[slot] > 0 ? &glyphs[slot] : nullptr;
}

// The glyph quad, placed as a one-character bold text at the pixel position places it: on a
// baseline one character size below the text's top
OcclusionGrid::Rect DisplayManager::glyphArea(Vector pixelPosition, const sf::Glyph& glyph) const
{
    const float px = pixelPosition.getX();
    const float py = pixelPosition.getY();
    const float baseline = static_cast<float>(characterSize());
    const sf::FloatRect& bounds = glyph.bounds;
    // The same sums as the text's own vertices, so smoothing lands alike
    return OcclusionGrid::Rect{px + (rectLeft(bounds) - GLYPH_PADDING),
                               py + (baseline + (rectTop(bounds) - GLYPH_PADDING)),
                               px + (rectLeft(bounds) + rectWidth(bounds) + GLYPH_PADDING),
                               py + (baseline + (rectTop(bounds) + rectHeight(bounds) + GLYPH_PADDING))};
}

// Every glyph of the font is looked up once here, so the margin holds for characters not yet drawn
void DisplayManager::measureReach()
{
    // A cell's background sits a tenth of a cell left of its place and a fifth of one lower
    float reach = std::max(cellWidth() / 10, cellHeight() / 5);
    for (int byte = 0; byte < 256; ++byte)
    {
        const sf::Glyph* glyph = glyphFor(static_cast<char>(byte));
        if (glyph == nullptr)
            continue;
        const OcclusionGrid::Rect area = glyphArea(Vector(0, 0), *glyph);
        reach = std::max({reach, -area.left, -area.top, area.right - cellWidth(), area.bottom - cellHeight()});
    }
    cellReach = reach;
}

void DisplayManager::addGlyphQuad(Vector pixelPosition, const sf::Glyph& glyph, sf::Color color)
{
    const sf::IntRect& texels = glyph.textureRect;
    QuadBatch::Quad quad;
    quad.area = glyphArea(pixelPosition, glyph);
    quad.texels = OcclusionGrid::Rect{static_cast<float>(rectLeft(texels)) - GLYPH_PADDING,
                                      static_cast<float>(rectTop(texels)) - GLYPH_PADDING,
                                      static_cast<float>(rectLeft(texels) + rectWidth(texels)) + GLYPH_PADDING,
                                      static_cast<float>(rectTop(texels) + rectHeight(texels)) + GLYPH_PADDING};
    quad.color = color;
    // Smoothed edges let what is under them show through
    quad.opaque = false;
    queue(quad);
}

void DisplayManager::addFlatQuad(OcclusionGrid::Rect area, sf::Color color)
{
    // A flat quad cut to the window paints the same pixels, and spares the renderer clipping the
    // batch (cells of the first column and the last row reach past the window's edges)
    area.left = std::max(area.left, 0.0f);
    area.top = std::max(area.top, 0.0f);
    area.right = std::min(area.right, static_cast<float>(horizontalPixels));
    area.bottom = std::min(area.bottom, static_cast<float>(verticalPixels));
    QuadBatch::Quad quad;
    quad.area = area;
    quad.texels = WHITE_TEXEL;
    quad.color = color;
    // Every colour of the table has full alpha, and the white texel is opaque
    quad.opaque = color.a == 255;
    queue(quad);
}

// Where every quad joins the batch: a full batch goes out at once
void DisplayManager::queue(const QuadBatch::Quad& quad)
{
    if (batch.add(quad))
        flush();
}

// Draws everything pending, in order. The font texture is fetched now, after every glyph of the
// batch has been placed in it.
void DisplayManager::flush()
{
    if (batch.empty() || !window)
        return;
    const sf::RenderStates states(&font.getTexture(characterSize()));
    batch.send([&](const sf::Vertex* vertices, std::size_t count)
               { canvas().draw(vertices, count, sf::PrimitiveType::Triangles, states); });
}
