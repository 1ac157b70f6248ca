#include "DisplayManager.h"

#include "CellByCellPainter.h"
#include "Frame.h"
#include "Screen.h"
#include "TempFolder.h"
#include "ViewObject.h"
#include "WorldFixture.h"
#include "WorldManager.h"
#include "sfmlCompat.h"
#include "sourceFolder.h"
#include "utility.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace
{
DisplayManager& display()
{
    return DisplayManager::getInstance();
}

// The colours of the table, with one value beyond it, which is drawn white
const Color ALL_COLORS[] = {Color::Undefined, Color::Black,   Color::Red,  Color::Green, Color::Yellow,
                            Color::Blue,      Color::Magenta, Color::Cyan, Color::White, static_cast<Color>(8)};

// One scene for both painters: every byte, every colour, fractional places, overlaps,
// blanking, justified strings and outlines
template <typename Painter> void paintScene(Painter& painter)
{
    // Every byte value, 64 to a row
    for (int code = 0; code < 256; ++code)
        painter.drawCharacter(Vector(static_cast<float>(2 + code % 64), static_cast<float>(1 + code / 64)),
                              static_cast<char>(code), ALL_COLORS[2 + code % 8]);
    // Every colour, also beyond the table, at whole and fractional cells
    for (int i = 0; i < 10; ++i)
    {
        painter.drawCharacter(Vector(static_cast<float>(2 + 2 * i), 6), 'M', ALL_COLORS[i]);
        painter.drawCharacter(Vector(30.5f + 2.25f * static_cast<float>(i), 6.75f), '@', ALL_COLORS[i]);
    }
    painter.drawCharacter(Vector(10.5f, 3.25f), '#', Color::Yellow);
    painter.drawCharacter(Vector(20.3f, 8.7f), 'g', Color::Cyan);
    // Overlaps: the later character covers the earlier one, a space and Undefined blank it
    painter.drawCharacter(Vector(4, 9), 'W', Color::White);
    painter.drawCharacter(Vector(4.5f, 9.25f), 'O', Color::Red);
    painter.drawCharacter(Vector(7, 9), 'W', Color::White);
    painter.drawCharacter(Vector(7, 9), ' ', Color::White);
    painter.drawCharacter(Vector(9, 9), 'W', Color::White);
    painter.drawCharacter(Vector(9, 9), 'X', Color::Undefined);
    // Strings in every justification, and an empty one
    painter.drawString(Vector(40, 10), "Centred odd", Justification::Center, Color::Green);
    painter.drawString(Vector(40, 11), "Centred even", Justification::Center, Color::Magenta);
    painter.drawString(Vector(40.5f, 12.5f), "Right", Justification::Right, Color::Blue);
    painter.drawString(Vector(40, 13), "Left", Justification::Left, Color::White);
    painter.drawString(Vector(40, 14), "", Justification::Center, Color::White);
    // Outlines over text, at whole and fractional cells, and one that is not drawn
    painter.drawOutline(Box(Vector(34, 10), 12, 2), Color::Yellow);
    painter.drawOutline(Box(Vector(7.3f, 15.1f), 5.5f, 2.25f), Color::Cyan);
    painter.drawOutline(Box(Vector(20, 15), 3, 1), Color::Undefined);
    painter.drawString(Vector(70, 20), "edge of the grid", Justification::Left, Color::Red);
}

// The ink of every printable character drawn on its own, in the font in use: each gets a region
// of three columns and two rows to itself, so none touches another. Every one must show ink.
template <typename Painter> int inkOfPrintableCharacters(Painter& painter)
{
    clearWindow();
    const auto place = [](int code)
    {
        const int i = code - '!';
        return Vector(static_cast<float>(1 + 3 * (i % 25)), static_cast<float>(1 + 2 * (i / 25)));
    };
    for (int code = '!'; code <= '~'; ++code)
        painter.drawCharacter(place(code), static_cast<char>(code), Color::White);
    const sf::Image image = captureWindow();
    for (int code = '!'; code <= '~'; ++code)
    {
        const Vector cell = place(code);
        const PixelArea region = cellPixels(static_cast<int>(cell.getX()) - 1, static_cast<int>(cell.getY()));
        EXPECT_GT(litPixels(image, PixelArea(region.left, region.top, 3 * region.width, 2 * region.height)), 0)
            << "no ink for '" << static_cast<char>(code) << "'";
    }
    clearWindow();
    return litPixels(image, PixelArea(0, 0, 1024, 768));
}

// Where two images differ, as a short readable list
std::string differences(const sf::Image& expected, const sf::Image& actual, int* count, int* level = nullptr)
{
    std::ostringstream list;
    *count = 0;
    if (level != nullptr)
        *level = 0;
    for (unsigned y = 0; y < expected.getSize().y; ++y)
        for (unsigned x = 0; x < expected.getSize().x; ++x)
        {
            const sf::Color e = pixelAt(expected, x, y);
            const sf::Color a = pixelAt(actual, x, y);
            if (e == a)
                continue;
            if (level != nullptr)
                *level = std::max({*level, std::abs(e.r - a.r), std::abs(e.g - a.g), std::abs(e.b - a.b)});
            if (++*count <= 10)
                list << " (" << x << "," << y << "): " << int(e.r) << "," << int(e.g) << "," << int(e.b) << " vs "
                     << int(a.r) << "," << int(a.g) << "," << int(a.b) << ";";
        }
    return list.str();
}

// One object of a random scene: a picture of a few frames at a fractional place
struct SceneObject
{
    Vector position;
    int width;
    int height;
    std::vector<std::string> frames;
    Color color;
};

// A random scene: objects of every colour, partly off the window and overlapping, drawn in four
// passes with their animations advancing between passes, plus strings and outlines; `layers`
// more full screens of characters make the batch go out early when large. In a quarter-cell
// scene every place and size is a whole number of quarter cells, so every pixel corner is exact.
struct Scene
{
    Vector viewCorner;
    std::vector<SceneObject> objects;
    int layers = 0;
    unsigned seed = 0;
    bool quarterCells = false;
};

// A fraction as the scene allows: any, or the nearest quarter
float scenePlace(const Scene& scene, float value)
{
    return scene.quarterCells ? std::round(value * 4) / 4 : value;
}

Scene randomScene(unsigned seed, int layers, bool quarterCells)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    Scene scene;
    scene.seed = seed;
    scene.layers = layers;
    scene.quarterCells = quarterCells;
    const auto between = [&](float low, float high) { return scenePlace(scene, low + (high - low) * unit(random)); };
    const auto count = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    // Printable bytes, spaces among them, and a few beyond ASCII
    const auto character = [&]() -> char
    {
        const int pick = count(0, 99);
        if (pick < 15)
            return ' ';
        if (pick < 18)
            return static_cast<char>(count(128, 255));
        return static_cast<char>(count(33, 126));
    };
    // Whole, half and arbitrary fractional view corners
    const int cornerKind = count(0, 2);
    scene.viewCorner = cornerKind == 0 ? Vector(static_cast<float>(count(-2, 3)), static_cast<float>(count(-1, 2)))
                       : cornerKind == 1
                           ? Vector(static_cast<float>(count(-4, 6)) / 2, static_cast<float>(count(-2, 4)) / 4)
                           : Vector(between(-3, 3), between(-2, 2));
    const int objects = count(20, 60);
    for (int i = 0; i < objects; ++i)
    {
        SceneObject object;
        object.width = count(1, 8);
        object.height = count(1, 4);
        const bool whole = count(0, 2) == 0;
        object.position = whole ? Vector(static_cast<float>(count(-4, 84)), static_cast<float>(count(-2, 26)))
                                : Vector(between(-4, 84), between(-2, 26));
        const int frames = count(1, 3);
        for (int f = 0; f < frames; ++f)
        {
            std::string text;
            for (int c = 0; c < object.width * object.height; ++c)
                text += character();
            object.frames.push_back(text);
        }
        object.color = ALL_COLORS[count(0, 9)];
        scene.objects.push_back(object);
    }
    return scene;
}

// Draws the scene through either painter as the world would: four passes over the objects, each
// drawing its current frame centred on its position and then advancing its animation; then the
// strings and outlines of a display, and the extra full-screen layers
template <typename Painter> void paintRandomScene(Painter& painter, const Scene& scene)
{
    std::vector<std::size_t> frameOf(scene.objects.size(), 0);
    for (int pass = 0; pass < 4; ++pass)
        for (std::size_t i = 0; i < scene.objects.size(); ++i)
        {
            const SceneObject& object = scene.objects[i];
            const std::string& text = object.frames[frameOf[i]];
            for (int y = 0; y < object.height; ++y)
                for (int x = 0; x < object.width; ++x)
                    painter.drawCharacter(Vector(object.position.getX() + static_cast<float>(x - object.width / 2),
                                                 object.position.getY() + static_cast<float>(y - object.height / 2)),
                                          text[static_cast<std::size_t>(y * object.width + x)], object.color);
            frameOf[i] = (frameOf[i] + 1) % object.frames.size();
        }
    std::mt19937 random(scene.seed + 1);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    for (int i = 0; i < 4; ++i)
    {
        const Vector at(scenePlace(scene, -2 + 86 * unit(random)), scenePlace(scene, -1 + 26 * unit(random)));
        painter.drawString(at, "score 0123", static_cast<Justification>(i % 3), ALL_COLORS[1 + i * 2]);
        painter.drawOutline(Box(at, scenePlace(scene, 1 + 10 * unit(random)), scenePlace(scene, 2 * unit(random))),
                            ALL_COLORS[(i * 3) % 10]);
    }
    for (int layer = 0; layer < scene.layers; ++layer)
        for (int row = 0; row < 24; ++row)
            for (int column = 0; column < 80; ++column)
                painter.drawCharacter(scene.viewCorner + Vector(static_cast<float>(column), static_cast<float>(row)),
                                      static_cast<char>('!' + (layer * 7 + row * 3 + column) % 90),
                                      ALL_COLORS[(layer + row + column) % 10]);
}

// Bytes of memory this process holds now
long residentBytes()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

// A window that is open and black at the start of every test, in an empty one-screen world
class DisplayManagerWindow : public WorldFixture
{
protected:
    void SetUp() override
    {
        WorldFixture::SetUp();
        ASSERT_TRUE(startDisplay()) << "no window: the display tests need an X server";
        clearWindow();
    }

    void TearDown() override
    {
        clearWindow();
        WorldFixture::TearDown();
    }

    static void setViewCorner(Vector corner) { WorldManager::getInstance().setView(Box(corner, 80, 24)); }

    // Every pixel of the one-pixel ring just outside the box has the colour, and nothing else is lit
    static void expectOnlyRing(const sf::Image& image, PixelArea box, sf::Color color)
    {
        const PixelArea ring(box.left - 1, box.top - 1, box.width + 2, box.height + 2);
        const int ringSize = 2 * ring.width + 2 * box.height;
        const int onRing = pixelsOf(image, PixelArea(ring.left, ring.top, ring.width, 1), color) +
                           pixelsOf(image, PixelArea(ring.left, box.top + box.height, ring.width, 1), color) +
                           pixelsOf(image, PixelArea(ring.left, box.top, 1, box.height), color) +
                           pixelsOf(image, PixelArea(box.left + box.width, box.top, 1, box.height), color);
        EXPECT_EQ(onRing, ringSize);
        EXPECT_EQ(litPixels(image, box), 0) << "inside the box";
        const int whole = litPixels(image, PixelArea(0, 0, 1024, 768));
        EXPECT_EQ(whole, litPixels(image, ring)) << "outside the ring";
    }
};
} // namespace

TEST(DisplayManager, CellGeometryFollowsTheWindowAndGrid)
{
    EXPECT_EQ(display().getHorizontalPixels(), 1024);
    EXPECT_EQ(display().getVerticalPixels(), 768);
    EXPECT_EQ(display().getHorizontal(), 80);
    EXPECT_EQ(display().getVertical(), 24);
    EXPECT_EQ(display().cellWidth(), 12.0f);
    EXPECT_EQ(display().cellHeight(), 32.0f);

    const struct
    {
        Vector cells;
        Vector pixels;
    } cases[] = {
        {Vector(0, 0), Vector(0, 0)},
        {Vector(79, 23), Vector(948, 736)},
        {Vector(10.5f, 2.5f), Vector(126, 80)},
        {Vector(85.25f, 23.96875f), Vector(1023, 767)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.cells.getX() << "," << c.cells.getY());
        EXPECT_EQ(display().cellsToPixels(c.cells), c.pixels);
        EXPECT_EQ(display().pixelsToCells(c.pixels), c.cells);
    }
}

TEST_F(DisplayManagerWindow, SecondStartUpKeepsTheOneWindow)
{
    sf::RenderWindow* first = display().getWindow();
    const sf::WindowHandle handle = nativeHandle(*first);
    EXPECT_EQ(display().startUp(), 0);
    EXPECT_EQ(display().getWindow(), first);
    EXPECT_EQ(nativeHandle(*display().getWindow()), handle);
    EXPECT_EQ(first->getSize(), sf::Vector2u(1024, 768));
}

// The scale is chosen before the window opens; the window of the picture's own size maps its
// pixels to the picture's unchanged, fractions of cells included
TEST_F(DisplayManagerWindow, TheScaleIsFixedOnceTheWindowIsOpenAndItsPixelsAreThePictures)
{
    for (const int times : {2, 1, 0, -1})
    {
        SCOPED_TRACE(times);
        EXPECT_EQ(display().setScale(times), -1);
        EXPECT_EQ(display().getScale(), 1);
    }
    EXPECT_EQ(display().getWindow()->getSize(), sf::Vector2u(1024, 768));
    EXPECT_FALSE(display().isFullScreen());
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{126, 80}, std::pair{1023, 767}, std::pair{-5, 2000}})
        EXPECT_EQ(display().windowToPicture(x, y), Vector(static_cast<float>(x), static_cast<float>(y)));
}

TEST_F(DisplayManagerWindow, BatchedDrawingMatchesCellByCellDrawingPixelForPixel)
{
    CellByCellPainter reference;
    // The scene shows every printable character and more: it lights at least as many pixels as
    // they do one by one, whatever the font's build, so the comparison below is not between blanks
    const int printableInk = inkOfPrintableCharacters(reference);
    for (const Vector corner : {Vector(0, 0), Vector(3.5f, 1.25f)})
    {
        SCOPED_TRACE(testing::Message() << "view corner " << corner.getX() << "," << corner.getY());
        setViewCorner(corner);
        clearWindow();
        paintScene(reference);
        const sf::Image expected = captureWindow();
        clearWindow();
        paintScene(display());
        const sf::Image actual = captureWindow();

        ASSERT_EQ(actual.getSize(), expected.getSize());
        EXPECT_GT(litPixels(expected, PixelArea(0, 0, 1024, 768)), printableInk) << "the scene drew little";
        int count = 0;
        const std::string where = differences(expected, actual, &count);
        EXPECT_EQ(count, 0) << where;
    }
}

TEST_F(DisplayManagerWindow, LongBatchesKeepTheirOrder)
{
    // Five full screens of characters, each covering the one before: more than one batch holds
    const auto paintLayers = [](auto& painter)
    {
        for (int layer = 0; layer < 5; ++layer)
            for (int row = 0; row < 24; ++row)
                for (int column = 0; column < 80; ++column)
                    painter.drawCharacter(Vector(static_cast<float>(column), static_cast<float>(row)),
                                          static_cast<char>('A' + (layer + row + column) % 26),
                                          ALL_COLORS[2 + (layer + column) % 7]);
    };
    CellByCellPainter reference;
    paintLayers(reference);
    const sf::Image expected = captureWindow();
    clearWindow();
    paintLayers(display());
    int count = 0;
    const std::string where = differences(expected, captureWindow(), &count);
    EXPECT_EQ(count, 0) << where;
}

TEST_F(DisplayManagerWindow, AFullScreenFourTimesOverGoesOutInOneBatch)
{
    // What the world draws for the start screen: 80 x 24 characters in each of four passes
    const long long before = display().getBatches();
    for (int pass = 0; pass < 4; ++pass)
        for (int row = 0; row < 24; ++row)
            for (int column = 0; column < 80; ++column)
                display().drawCharacter(Vector(static_cast<float>(column), static_cast<float>(row)), 'M', Color::Green);
    EXPECT_EQ(display().getBatches(), before) << "drawing waits for the frame to be shown";
    display().swapBuffers();
    EXPECT_EQ(display().getBatches() - before, 1);
}

TEST_F(DisplayManagerWindow, ABatchGoesOutInCallsOfWholeQuadsWithAnEdgeQuadAlone)
{
    // 400 quads, one character whose glyph reaches past the window's left edge, then 20 quads:
    // calls of 170, 170 and 61 quads (the edge character's background is cut to the window and
    // stays in line), the glyph alone, then the last 20. The other characters keep off the first
    // and last columns, where a font's glyph may overhang the window by a pixel.
    const bool culling = display().getCulling();
    display().setCulling(false);
    const long long calls = display().getDrawCalls();
    const long long batches = display().getBatches();
    const auto row = [](int count, float y)
    {
        for (int i = 0; i < count; ++i)
            display().drawCharacter(Vector(static_cast<float>(1 + i % 78), y + static_cast<float>(i / 78)), 'M',
                                    Color::Green);
    };
    row(200, 2);
    display().drawCharacter(Vector(-0.5f, 12), 'M', Color::Green);
    row(10, 10);
    display().swapBuffers();
    EXPECT_EQ(display().getDrawCalls() - calls, 5);
    EXPECT_EQ(display().getBatches() - batches, 1);
    display().setCulling(culling);
}

TEST_F(DisplayManagerWindow, RandomScenesMatchCellByCellDrawingWithAndWithoutCulling)
{
    // Culling changes no pixel, and where every corner is exact the batch draws what the window
    // library's own text and shapes draw. At arbitrary fractions a glyph's corner is rounded twice
    // differently (the batch adds the cell's place on the processor, the graphics driver moves
    // each text there), so a smoothed glyph edge may differ by a few levels; coverage never does.
    // How many edge pixels that touches depends on the compiler's and the driver's rounding (up to
    // about 450 in a scene with clang and Mesa 25); a misplaced glyph differs by far more levels.
    constexpr int MAX_EDGE_PIXELS = 800;
    constexpr int MAX_EDGE_LEVELS = 8;
    CellByCellPainter reference;
    const bool culling = display().getCulling();
    const long long culledBefore = display().getCulledQuads();
    for (unsigned seed = 1; seed <= 24; ++seed)
    {
        // The last scene is large enough that the batch goes out early
        const Scene scene = randomScene(seed, seed == 24 ? 36 : 0, seed % 2 == 0);
        SCOPED_TRACE(testing::Message() << "scene " << seed << (scene.quarterCells ? " (quarter cells)" : "")
                                        << ", view corner " << scene.viewCorner.getX() << ","
                                        << scene.viewCorner.getY());
        setViewCorner(scene.viewCorner);
        clearWindow();
        paintRandomScene(reference, scene);
        const sf::Image expected = captureWindow();

        sf::Image batched[2];
        for (const bool cull : {false, true})
        {
            display().setCulling(cull);
            clearWindow();
            const long long batches = display().getBatches();
            paintRandomScene(display(), scene);
            batched[cull ? 1 : 0] = captureWindow();
            EXPECT_EQ(display().getBatches() - batches, scene.layers > 0 ? 2 : 1);
        }
        int count = 0;
        int level = 0;
        std::string where = differences(batched[0], batched[1], &count, &level);
        EXPECT_EQ(count, 0) << "culling changed pixels:" << where;

        const auto partlyLit = [](sf::Color c)
        { return (c.r > 0 && c.r < 255) || (c.g > 0 && c.g < 255) || (c.b > 0 && c.b < 255); };
        int solid = 0;
        for (unsigned y = 0; y < expected.getSize().y; ++y)
            for (unsigned x = 0; x < expected.getSize().x; ++x)
            {
                const sf::Color a = pixelAt(expected, x, y);
                const sf::Color b = pixelAt(batched[1], x, y);
                if (a != b && !partlyLit(a) && !partlyLit(b))
                    ++solid;
            }
        where = differences(expected, batched[1], &count, &level);
        if (scene.quarterCells)
        {
            EXPECT_EQ(count, 0) << where;
        }
        EXPECT_LE(count, MAX_EDGE_PIXELS) << where;
        EXPECT_LE(level, MAX_EDGE_LEVELS) << where;
        EXPECT_EQ(solid, 0) << "not a smoothed glyph edge:" << where;
    }
    display().setCulling(culling);
    EXPECT_GT(display().getCulledQuads() - culledBefore, 0) << "the scenes hide quads under later cells";
}

TEST_F(DisplayManagerWindow, CharactersOffTheWindowQueueNothing)
{
    // Beyond every edge, at whole and fractional cells, also with the view moved: neither the
    // cell nor the glyph reaches the window
    const struct
    {
        Vector viewCorner;
        Vector cell;
    } cases[] = {
        {Vector(0, 0), Vector(-3, 5)},  {Vector(0, 0), Vector(86, 5)},        {Vector(0, 0), Vector(40, -2)},
        {Vector(0, 0), Vector(40, 25)}, {Vector(0, 0), Vector(-2.9f, -1.7f)}, {Vector(0, 0), Vector(88.5f, 26.25f)},
        {Vector(10, 5), Vector(7, 10)}, {Vector(10, 5), Vector(50, 30)},
    };
    const long before = residentBytes();
    const long long batches = display().getBatches();
    for (const auto& c : cases)
    {
        setViewCorner(c.viewCorner);
        for (int i = 0; i < 125000; ++i)
            ASSERT_EQ(display().drawCharacter(c.cell, 'M', Color::White), 0);
    }
    const long grown = residentBytes() - before;
    EXPECT_LT(grown, 16L << 20) << "a million characters off the window held " << (grown >> 20) << " MiB";
    EXPECT_EQ(display().getBatches(), batches) << "nothing went out early";
    EXPECT_EQ(litPixels(captureWindow(), PixelArea(0, 0, 1024, 768)), 0);
    EXPECT_EQ(display().getBatches(), batches) << "nothing was queued";
}

TEST_F(DisplayManagerWindow, OutlineOfAnEmptyBoxDrawsWhatTheShapeDraws)
{
    // A box without width is a bar two pixels wide down its left side, one without height a bar
    // two pixels high along its top, a point nothing at all
    const struct
    {
        Box box;
        int lit;
    } cases[] = {
        {Box(Vector(10, 5), 0, 2), 2 * 64},
        {Box(Vector(10, 5), 4, 0), 2 * 48},
        {Box(Vector(10, 5), 0, 0), 0},
        {Box(Vector(10.5f, 5.25f), 0, 1.5f), 2 * 48},
        {Box(Vector(20.25f, 7.5f), 2.5f, 0), 2 * 30},
        {Box(Vector(0, 0), 0, 3), 1 * 96},
        {Box(Vector(30, 10), 0, -2), 2 * 64},
        {Box(Vector(30, 10), -3, 0), 2 * 36},
    };
    CellByCellPainter reference;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.box.getCorner().getX() << "," << c.box.getCorner().getY() << " "
                                        << c.box.getHorizontal() << " x " << c.box.getVertical());
        clearWindow();
        EXPECT_EQ(reference.drawOutline(c.box, Color::Yellow), 0);
        const sf::Image expected = captureWindow();
        clearWindow();
        EXPECT_EQ(display().drawOutline(c.box, Color::Yellow), 0);
        const sf::Image actual = captureWindow();
        EXPECT_EQ(pixelsOf(expected, PixelArea(0, 0, 1024, 768), sf::Color::Yellow), c.lit);
        EXPECT_EQ(litPixels(actual, PixelArea(0, 0, 1024, 768)), c.lit);
        int count = 0;
        int level = 0;
        const std::string where = differences(expected, actual, &count, &level);
        EXPECT_EQ(count, 0) << where;
    }
}

TEST_F(DisplayManagerWindow, ResultsFollowTheColour)
{
    for (const Color color : ALL_COLORS)
    {
        SCOPED_TRACE(static_cast<int>(color));
        const int expected = color == Color::Undefined ? -1 : 0;
        EXPECT_EQ(display().drawCharacter(Vector(5, 5), 'a', color), expected);
        EXPECT_EQ(display().drawOutline(Box(Vector(5, 5), 1, 1), color), expected);
        EXPECT_EQ(display().drawString(Vector(5, 5), "ab", Justification::Left, color), 0);
    }
    EXPECT_EQ(display().drawString(Vector(5, 5), "", Justification::Center, Color::White), 0);
    EXPECT_EQ(display().swapBuffers(), 0);
}

TEST_F(DisplayManagerWindow, CharacterLandsOnItsOwnCell)
{
    ASSERT_EQ(display().drawCharacter(Vector(5, 3), 'X', Color::Red), 0);
    const sf::Image image = captureWindow();

    const PixelArea cell = cellPixels(5, 3);
    const int whole = litPixels(image, PixelArea(0, 0, 1024, 768));
    EXPECT_GT(litPixels(image, cell) * 4, whole * 3) << "most of the glyph lies in its cell";
    EXPECT_GT(pixelsOf(image, cell, sf::Color::Red), 0);
    EXPECT_EQ(inkRow(image, 3, 3, 7), "..R..");
    // Nothing lit outside the box the font in use gives the same character as a bold text at the
    // cell's corner, but the smoothing of its edge pixels
    sf::Font font;
    ASSERT_TRUE(openFont(font, sourceFolder() + "/vp-font.ttf"));
    sf::Text text = makeText(font);
    text.setString(sf::String('X'));
    text.setCharacterSize(static_cast<unsigned>(2 * std::min(display().cellWidth(), display().cellHeight())));
    text.setStyle(sf::Text::Bold);
    text.setPosition(sf::Vector2f(static_cast<float>(cell.left), static_cast<float>(cell.top)));
    const sf::FloatRect ink = text.getGlobalBounds();
    const int left = static_cast<int>(std::floor(rectLeft(ink))) - 1;
    const int top = static_cast<int>(std::floor(rectTop(ink))) - 1;
    const PixelArea box(left, top, static_cast<int>(std::ceil(rectLeft(ink) + rectWidth(ink))) + 1 - left,
                        static_cast<int>(std::ceil(rectTop(ink) + rectHeight(ink))) + 1 - top);
    EXPECT_EQ(whole, litPixels(image, box));
}

TEST_F(DisplayManagerWindow, BlankingLeavesABlackCell)
{
    const struct
    {
        char ch;
        Color color;
        int result;
    } cases[] = {{' ', Color::White, 0}, {'X', Color::Undefined, -1}, {'X', Color::Black, 0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "'" << c.ch << "' in " << static_cast<int>(c.color));
        clearWindow();
        display().drawCharacter(Vector(5, 3), 'W', Color::White);
        EXPECT_EQ(display().drawCharacter(Vector(5, 3), c.ch, c.color), c.result);
        const sf::Image image = captureWindow();
        // The cell background: 12 x 32 pixels, 1.2 left of and 6.4 below the cell's corner
        const PixelArea cell = cellPixels(5, 3);
        EXPECT_EQ(litPixels(image, PixelArea(cell.left - 1, cell.top + 7, 12, 31)), 0);
    }
}

TEST_F(DisplayManagerWindow, ColoursComeFromTheTable)
{
    // The pixels the glyph covers wholly, counted in white: each colour shows pure on as many
    display().drawCharacter(Vector(5, 3), 'M', Color::White);
    const int covered = pixelsOf(captureWindow(), cellPixels(5, 3), sf::Color::White);
    ASSERT_GT(covered, 0);
    for (int i = 1; i < 10; ++i)
    {
        const Color color = ALL_COLORS[i];
        SCOPED_TRACE(static_cast<int>(color));
        clearWindow();
        display().drawCharacter(Vector(5, 3), 'M', color);
        display().drawOutline(Box(Vector(20, 3), 2, 1), color);
        const sf::Image image = captureWindow();
        if (color != Color::Black)
        {
            EXPECT_EQ(pixelsOf(image, cellPixels(5, 3), tableColor(color)), covered);
        }
        EXPECT_EQ(pixelAt(image, 12 * 20 - 1, 32 * 3 - 1), tableColor(color));
    }
}

TEST_F(DisplayManagerWindow, JustificationPlacesStringsOnCells)
{
    const struct
    {
        const char* text;
        Justification justification;
        const char* ink;
    } cases[] = {
        // columns 5 to 14, the string placed at column 10
        {"MOW", Justification::Center, "....WWW..."}, {"MOWN", Justification::Center, "...WWWW..."},
        {"MOW", Justification::Right, "..WWW....."},  {"MOW", Justification::Left, ".....WWW.."},
        {"M W", Justification::Left, ".....W.W.."},   {"", Justification::Center, ".........."},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "\"" << c.text << "\" " << static_cast<int>(c.justification));
        clearWindow();
        EXPECT_EQ(display().drawString(Vector(10, 4), c.text, c.justification, Color::White), 0);
        EXPECT_EQ(inkRow(captureWindow(), 4, 5, 14), c.ink);
    }
}

TEST_F(DisplayManagerWindow, ViewCornerShiftsWhatIsDrawn)
{
    setViewCorner(Vector(10, 5));
    display().drawCharacter(Vector(10, 5), 'H', Color::Green);
    display().drawCharacter(Vector(12, 7), 'H', Color::Blue);
    display().drawCharacter(Vector(2, 2), 'H', Color::Red);
    const sf::Image image = captureWindow();
    EXPECT_EQ(inkRow(image, 0, 0, 3), "G...");
    EXPECT_EQ(inkRow(image, 2, 0, 3), "..B.");
    EXPECT_EQ(pixelsOf(image, PixelArea(0, 0, 1024, 768), sf::Color::Red), 0);
}

TEST_F(DisplayManagerWindow, OutlineLiesOnePixelOutsideTheBox)
{
    const struct
    {
        Vector viewCorner;
        Box box;
        PixelArea pixels;
    } cases[] = {
        {Vector(0, 0), Box(Vector(10, 5), 4, 2), PixelArea(120, 160, 48, 64)},
        {Vector(0, 0), Box(Vector(10.5f, 5.5f), 0.5f, 1.5f), PixelArea(126, 176, 6, 48)},
        {Vector(35, 13), Box(Vector(45, 15), 4, 1), PixelArea(120, 64, 48, 32)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.box.getCorner().getX() << "," << c.box.getCorner().getY());
        clearWindow();
        setViewCorner(c.viewCorner);
        EXPECT_EQ(display().drawOutline(c.box, Color::Yellow), 0);
        expectOnlyRing(captureWindow(), c.pixels, sf::Color::Yellow);
    }
    clearWindow();
    EXPECT_EQ(display().drawOutline(Box(Vector(10, 5), 4, 2), Color::Undefined), -1);
    EXPECT_EQ(litPixels(captureWindow(), PixelArea(0, 0, 1024, 768)), 0);
}

TEST_F(DisplayManagerWindow, SwapBuffersLeavesAClearedDrawingBuffer)
{
    display().drawString(Vector(3, 3), "shown", Justification::Left, Color::White);
    display().drawOutline(Box(Vector(2, 2), 8, 3), Color::Red);
    EXPECT_EQ(display().swapBuffers(), 0);
    EXPECT_EQ(litPixels(captureWindow(), PixelArea(0, 0, 1024, 768)), 0);
}

TEST_F(DisplayManagerWindow, ViewObjectDrawsItsLineAndRectangle)
{
    auto* health = new ViewObject;
    health->setCaption("HP");
    health->setValue(100);
    health->setColor(Color::Yellow);
    // Whatever the view's place, the display stays on the same screen cells
    for (const Vector corner : {Vector(0, 0), Vector(10, 3)})
    {
        SCOPED_TRACE(testing::Message() << "view corner " << corner.getX() << "," << corner.getY());
        clearWindow();
        setViewCorner(corner);
        EXPECT_EQ(health->draw(), 0);
        const sf::Image image = captureWindow();
        // " HP 100 " centred on column 40 of row 1: columns 36 to 43, framed just outside them
        EXPECT_EQ(inkRow(image, 1, 34, 45), "...YY.YYY...");
        const PixelArea frame(36 * 12, 32, 8 * 12, 32);
        EXPECT_EQ(pixelAt(image, static_cast<unsigned>(frame.left - 1), 40), sf::Color::Yellow);
        EXPECT_EQ(pixelAt(image, static_cast<unsigned>(frame.left + frame.width), 40), sf::Color::Yellow);
        EXPECT_EQ(pixelsOf(image, PixelArea(frame.left - 1, frame.top - 1, frame.width + 2, 1), sf::Color::Yellow),
                  frame.width + 2);
        EXPECT_EQ(
            pixelsOf(image, PixelArea(frame.left - 1, frame.top + frame.height, frame.width + 2, 1), sf::Color::Yellow),
            frame.width + 2);

        // What lies under the display is blanked inside the frame, to its edges, and only there
        clearWindow();
        EXPECT_EQ(display().drawFilledBox(Box(viewToWorld(Vector(30, 0)), 20, 3), Color::Red), 0);
        health->draw();
        const sf::Image over = captureWindow();
        EXPECT_EQ(pixelsOf(over, frame, sf::Color::Red), 0);
        for (const PixelArea beside : {PixelArea(30 * 12, 0, 5 * 12, 3 * 32), PixelArea(45 * 12, 0, 5 * 12, 3 * 32)})
            EXPECT_EQ(pixelsOf(over, beside, sf::Color::Red), beside.width * beside.height);
    }
    EXPECT_EQ(display().drawFilledBox(Box(Vector(0, 0), 1, 1), Color::Undefined), -1);
}

TEST_F(DisplayManagerWindow, FrameIsDrawnCentredOnItsPosition)
{
    const struct
    {
        Frame frame;
        const char* row4;
        const char* row5;
    } cases[] = {
        // columns 7 to 13, the frame centred on (10, 5)
        {Frame(3, 2, "ABCDEF"), "..CCC..", "..CCC.."},
        {Frame(4, 1, "ABCD"), ".......", ".CCCC.."},
        {Frame(1, 1, "A"), ".......", "...C..."},
        {Frame(3, 2, "A C D "), "..C.C..", "...C..."},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.frame.getText());
        clearWindow();
        EXPECT_EQ(c.frame.draw(Vector(10, 5), Color::Cyan), 0);
        const sf::Image image = captureWindow();
        EXPECT_EQ(inkRow(image, 4, 7, 13), c.row4);
        EXPECT_EQ(inkRow(image, 5, 7, 13), c.row5);
    }
}

namespace
{
// A picture of 256 x 256 cells, the largest the sprite reader takes, of characters of every
// shape (wide, tall, descending, blank) and a few bytes beyond plain text
Frame hugeFrame()
{
    constexpr int SIDE = 256;
    const std::string shapes = "W@Mgj|_#%Qy ,'~i.";
    std::string text;
    std::minstd_rand random(22);
    for (int i = 0; i < SIDE * SIDE; ++i)
        text += random() % 13 == 0 ? static_cast<char>(128 + random() % 128) : shapes[random() % shapes.size()];
    return Frame(SIDE, SIDE, text);
}

// The frame as drawing every one of its cells draws it: each character centred on the position,
// placed with the same sums
void drawEveryCell(const Frame& frame, Vector position, Color color)
{
    const std::string text = frame.getText();
    const int width = frame.getWidth();
    const int height = frame.getHeight();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            display().drawCharacter(Vector(position.getX() + static_cast<float>(x - width / 2),
                                           position.getY() + static_cast<float>(y - height / 2)),
                                    text[static_cast<std::size_t>(y * width + x)], color);
}

// Where a huge frame stands against the window: over all of it, or with one of its corners or
// edges inside, at whole and fractional view corners
struct HugeFramePlace
{
    const char* what;
    Vector viewCorner;
    Vector position;
};

const HugeFramePlace HUGE_FRAME_PLACES[] = {
    {"over the whole window", Vector(0, 0), Vector(40, 12)},
    {"top-left corner inside", Vector(0, 0), Vector(158, 138)},
    {"bottom-right corner inside", Vector(0, 0), Vector(-77, -112)},
    {"left edge inside, view at fractions", Vector(3.5f, 1.25f), Vector(170.25f, 20)},
    {"bottom edge inside, view at fractions", Vector(-0.75f, -0.5f), Vector(30, -110.5f)},
    {"over the window, view far out", Vector(1000.5f, -700.25f), Vector(1040, -690)},
};
} // namespace

// What each character of the font lights stays within the cell's reach of its own cell: the
// margin frames are clipped by is the font's real overhang, not a guess. Characters are drawn
// six columns and four rows apart, so that no two overhangs meet.
TEST_F(DisplayManagerWindow, EveryGlyphLightsOnlyPixelsWithinTheCellsReach)
{
    const float reach = display().getCellReach();
    ASSERT_GT(reach, 0.0f);
    EXPECT_LT(reach, display().cellWidth()) << "an overhang of a whole cell would be drawn by its neighbour";
    const float cellWidth = display().cellWidth();
    const float cellHeight = display().cellHeight();
    float widest = 0;
    int byte = 1;
    while (byte < 256)
    {
        clearWindow();
        std::vector<std::pair<int, Vector>> placed;
        for (int row = 2; row + 2 < 24 && byte < 256; row += 4)
            for (int column = 2; column + 4 < 85 && byte < 256; column += 6, ++byte)
            {
                const Vector cell(static_cast<float>(column), static_cast<float>(row));
                display().drawCharacter(cell, static_cast<char>(byte), Color::White);
                placed.emplace_back(byte, display().cellsToPixels(cell));
            }
        const sf::Image image = captureWindow();
        for (const auto& [ch, place] : placed)
        {
            SCOPED_TRACE(testing::Message() << "byte " << ch);
            // The lit pixels of the character, looked for two cells all round
            const int left = static_cast<int>(place.getX() - 2 * cellWidth);
            const int top = static_cast<int>(place.getY() - 2 * cellHeight);
            for (int y = top; y < top + static_cast<int>(5 * cellHeight); ++y)
                for (int x = left; x < left + static_cast<int>(5 * cellWidth); ++x)
                {
                    if (pixelAt(image, static_cast<unsigned>(x), static_cast<unsigned>(y)) == sf::Color::Black)
                        continue;
                    const float pastLeft = place.getX() - static_cast<float>(x);
                    const float pastRight = static_cast<float>(x + 1) - (place.getX() + cellWidth);
                    const float pastTop = place.getY() - static_cast<float>(y);
                    const float pastBottom = static_cast<float>(y + 1) - (place.getY() + cellHeight);
                    const float past = std::max({pastLeft, pastRight, pastTop, pastBottom});
                    widest = std::max(widest, past);
                    ASSERT_LE(past, reach) << "pixel " << x << "," << y;
                }
        }
        display().swapBuffers();
    }
    EXPECT_GT(widest, 0.0f) << "some glyph of the font overhangs its cell";
}

TEST_F(DisplayManagerWindow, AFrameFarLargerThanTheWindowDrawsOnlyTheCellsThatMayShow)
{
    const Frame frame = hugeFrame();
    // The window's 86 columns (the last one in part) and 24 rows, and three cells more all round:
    // two for the cell's reach, which is less than a cell but may begin within one, and one for
    // rounding. A margin larger than the font needs would draw more.
    constexpr long long MOST_CELLS = (86 + 6) * (24 + 6);
    for (const HugeFramePlace& place : HUGE_FRAME_PLACES)
    {
        SCOPED_TRACE(place.what);
        setViewCorner(place.viewCorner);
        const long long before = display().getCharactersDrawn();
        EXPECT_EQ(frame.draw(place.position, Color::Yellow), 0);
        const long long drawn = display().getCharactersDrawn() - before;
        EXPECT_LE(drawn, MOST_CELLS) << "of " << 256 * 256 << " cells";
        EXPECT_GT(drawn, 0);
        display().swapBuffers();
    }
    // Wholly outside, nothing at all
    setViewCorner(Vector(0, 0));
    const long long before = display().getCharactersDrawn();
    EXPECT_EQ(frame.draw(Vector(-300, 12), Color::Yellow), 0);
    EXPECT_EQ(frame.draw(Vector(40, 400.5f), Color::Yellow), 0);
    EXPECT_EQ(display().getCharactersDrawn(), before);
}

TEST_F(DisplayManagerWindow, AFrameFarLargerThanTheWindowShowsWhatDrawingEveryCellShows)
{
    const Frame frame = hugeFrame();
    for (const HugeFramePlace& place : HUGE_FRAME_PLACES)
    {
        SCOPED_TRACE(place.what);
        setViewCorner(place.viewCorner);
        clearWindow();
        drawEveryCell(frame, place.position, Color::Yellow);
        const sf::Image expected = captureWindow();
        clearWindow();
        frame.draw(place.position, Color::Yellow);
        const sf::Image actual = captureWindow();
        EXPECT_GT(litPixels(expected, PixelArea(0, 0, 1024, 768)), 0);
        int count = 0;
        const std::string where = differences(expected, actual, &count);
        EXPECT_EQ(count, 0) << where;
    }
}

TEST_F(DisplayManagerWindow, ScreenStringsStayOnTheirScreenCellsWhereverTheViewIs)
{
    // Columns 0 to 9 of row 3, the string placed at screen column 5
    const struct
    {
        Vector viewCorner;
        Justification justification;
        Color color;
        const char* ink;
    } cases[] = {
        {Vector(0, 0), Justification::Left, Color::Yellow, ".....YYY.."},
        {Vector(10, 5), Justification::Left, Color::Yellow, ".....YYY.."},
        {Vector(37.5f, 12), Justification::Center, Color::Cyan, "....CCC..."},
        {Vector(-4, 2), Justification::Right, Color::Red, "..RRR....."},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.viewCorner.getX() << "," << c.viewCorner.getY());
        setViewCorner(c.viewCorner);
        clearWindow();
        EXPECT_EQ(display().drawScreenString(Vector(5, 3), "MOW", c.justification, c.color), 0);
        EXPECT_EQ(inkRow(captureWindow(), 3, 0, 9), c.ink);
    }
}
