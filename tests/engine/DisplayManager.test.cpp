/*
 * Checks the DisplayManager singleton by reading back captured images of the real window. Most
 * tests share a fixture that opens the window and clears it before and after each test, then draw
 * characters, strings, outlines, view objects or frames and compare the ink by cell, by colour or
 * pixel by pixel. The batching tests paint the same scene through a cell-by-cell reference painter
 * and through the manager, and require identical images and one draw call per shown frame. Tests
 * that need the window unopened, such as those before startUp, without DISPLAY or without the
 * font, skip when this process has opened it already.
 */
#include "DisplayManager.h"

#include "CellByCellPainter.h"
#include "Frame.h"
#include "Screen.h"
#include "TempFolder.h"
#include "ViewObject.h"
#include "WorldFixture.h"
#include "WorldManager.h"
#include "sfmlCompat.h"
#include "utility.h"

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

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
        // i runs over all ten entries, Undefined and the value beyond the table included. The '@'
        // characters step 2.25 cells from 30.5 to 50.75 on row 6.75, so none lies on the cell
        // grid. In the byte loop above, code 65 lands at column 3, row 2, in ALL_COLORS[3], Green.
        painter.drawCharacter(Vector(static_cast<float>(2 + 2 * i), 6), 'M', ALL_COLORS[i]);
        painter.drawCharacter(Vector(30.5f + 2.25f * static_cast<float>(i), 6.75f), '@', ALL_COLORS[i]);
    }
    painter.drawCharacter(Vector(10.5f, 3.25f), '#', Color::Yellow);
    painter.drawCharacter(Vector(20.3f, 8.7f), 'g', Color::Cyan);
    // Overlaps: the later character covers the earlier one, a space and Undefined blank it
    painter.drawCharacter(Vector(4, 9), 'W', Color::White);
    // Offset by half a cell and a quarter row, so it only partly covers the 'W'.
    painter.drawCharacter(Vector(4.5f, 9.25f), 'O', Color::Red);
    painter.drawCharacter(Vector(7, 9), 'W', Color::White);
    painter.drawCharacter(Vector(7, 9), ' ', Color::White);
    painter.drawCharacter(Vector(9, 9), 'W', Color::White);
    // Undefined blanks the cell instead of drawing the 'X'.
    painter.drawCharacter(Vector(9, 9), 'X', Color::Undefined);
    // Strings in every justification, and an empty one
    painter.drawString(Vector(40, 10), "Centred odd", Justification::Center, Color::Green);
    // One odd and one even length, since centring an even-length string on a column cannot be
    // symmetric.
    painter.drawString(Vector(40, 11), "Centred even", Justification::Center, Color::Magenta);
    painter.drawString(Vector(40.5f, 12.5f), "Right", Justification::Right, Color::Blue);
    painter.drawString(Vector(40, 13), "Left", Justification::Left, Color::White);
    painter.drawString(Vector(40, 14), "", Justification::Center, Color::White);
    // Outlines over text, at whole and fractional cells, and one that is not drawn
    painter.drawOutline(Box(Vector(34, 10), 12, 2), Color::Yellow);
    // Corner and size both fractional, so the ring edges fall between pixel boundaries.
    painter.drawOutline(Box(Vector(7.3f, 15.1f), 5.5f, 2.25f), Color::Cyan);
    painter.drawOutline(Box(Vector(20, 15), 3, 1), Color::Undefined);
    // Sixteen characters from column 70 run past column 79, the last of the 80-column grid.
    painter.drawString(Vector(70, 20), "edge of the grid", Justification::Left, Color::Red);
}

// Where two images differ, as a short readable list
std::string differences(const sf::Image& expected, const sf::Image& actual, int* count)
{
    std::ostringstream list;
    *count = 0;
    for (unsigned y = 0; y < expected.getSize().y; ++y)
        for (unsigned x = 0; x < expected.getSize().x; ++x)
        {
            const sf::Color e = pixelAt(expected, x, y);
            const sf::Color a = pixelAt(actual, x, y);
            if (e == a)
                continue;
            if (++*count <= 10)
                list << " (" << x << "," << y << "): " << int(e.r) << "," << int(e.g) << "," << int(e.b) << " vs "
                     << int(a.r) << "," << int(a.g) << "," << int(a.b) << ";";
        }
    return list.str();
}

// A window that is open and black at the start of every test, in an empty one-screen world
class DisplayManagerWindow : public WorldFixture
{
protected:
    void SetUp() override
    {
        WorldFixture::SetUp();
        // An ASSERT in SetUp ends the test before its body runs.
        ASSERT_TRUE(startDisplay()) << "no window: the display tests need an X server";
        // The window may be left over from an earlier test in this process, so it is cleared
        // first.
        clearWindow();
    }

    void TearDown() override
    {
        clearWindow();
        WorldFixture::TearDown();
    }

    // Always 80 x 24 cells, one screen, so only the corner moves.
    static void setViewCorner(Vector corner) { WorldManager::getInstance().setView(Box(corner, 80, 24)); }

    // Every pixel of the one-pixel ring just outside the box has the colour, and nothing else is lit
    static void expectOnlyRing(const sf::Image& image, PixelArea box, sf::Color color)
    {
        // Example: a 48 x 64 box gives a 50 x 66 ring of 2 × 50 + 2 × 64 = 228 pixels: the full
        // top and bottom rows plus the two side columns beside the box.
        const PixelArea ring(box.left - 1, box.top - 1, box.width + 2, box.height + 2);
        const int ringSize = 2 * ring.width + 2 * box.height;
        const int onRing = pixelsOf(image, PixelArea(ring.left, ring.top, ring.width, 1), color) +
                           pixelsOf(image, PixelArea(ring.left, box.top + box.height, ring.width, 1), color) +
                           pixelsOf(image, PixelArea(ring.left, box.top, 1, box.height), color) +
                           pixelsOf(image, PixelArea(box.left + box.width, box.top, 1, box.height), color);
        EXPECT_EQ(onRing, ringSize);
        EXPECT_EQ(litPixels(image, box), 0) << "inside the box";
        // Equal lit counts over the whole window and over the ring mean nothing outside the ring
        // is lit.
        const int whole = litPixels(image, PixelArea(0, 0, 1024, 768));
        EXPECT_EQ(whole, litPixels(image, ring)) << "outside the ring";
    }
};
} // namespace

TEST(DisplayManager, CellGeometryFollowsTheWindowAndGrid)
{
    // 1024 x 768 pixels over 80 x 24 cells, with cells expected at 12 x 32 pixels, so the 80
    // columns fill 960 pixels across.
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
    // Each case is checked both ways. (10.5, 2.5) gives 10.5 × 12 = 126 and 2.5 × 32 = 80. (85.25,
    // 23.96875) gives 1023 and 767, the window's last pixel, so columns past 79 still map to
    // pixels.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.cells.getX() << "," << c.cells.getY());
        EXPECT_EQ(display().cellsToPixels(c.cells), c.pixels);
        EXPECT_EQ(display().pixelsToCells(c.pixels), c.cells);
    }
}

TEST(DisplayManager, BeforeStartUpNothingIsDrawn)
{
    if (displayStarted())
        GTEST_SKIP() << "this process has opened the window already";
    // Before startUp, drawString reports 1 even for an empty string, where the other calls report
    // -1.
    EXPECT_EQ(display().drawString(Vector(1, 1), "abc", Justification::Left, Color::White), 1);
    EXPECT_EQ(display().drawString(Vector(1, 1), "", Justification::Left, Color::White), 1);
    EXPECT_EQ(display().drawCharacter(Vector(1, 1), 'a', Color::White), -1);
    EXPECT_EQ(display().drawOutline(Box(Vector(1, 1), 2, 2), Color::White), -1);
    EXPECT_EQ(display().swapBuffers(), -1);
    EXPECT_EQ(display().getWindow(), nullptr);
}

TEST(DisplayManager, StartUpWithoutADisplayFailsWithoutAWindow)
{
    if (displayStarted())
        GTEST_SKIP() << "this process has opened the window already";
    // DISPLAY is restored before any expectation can fail, and left unset if it was unset at
    // first.
    const char* named = std::getenv("DISPLAY");
    const std::string saved = named != nullptr ? named : "";
    unsetenv("DISPLAY");
    const int result = display().startUp();
    if (named != nullptr)
        setenv("DISPLAY", saved.c_str(), 1);
    EXPECT_EQ(result, -1);
    EXPECT_EQ(display().getWindow(), nullptr);
}

TEST_F(DisplayManagerWindow, SecondStartUpKeepsTheOneWindow)
{
    sf::RenderWindow* first = display().getWindow();
    const sf::WindowHandle handle = nativeHandle(*first);
    // A repeated startUp returns 0 and reuses the window: same object, same native handle, same
    // size.
    EXPECT_EQ(display().startUp(), 0);
    EXPECT_EQ(display().getWindow(), first);
    EXPECT_EQ(nativeHandle(*display().getWindow()), handle);
    EXPECT_EQ(first->getSize(), sf::Vector2u(1024, 768));
}

TEST_F(DisplayManagerWindow, BatchedDrawingMatchesCellByCellDrawingPixelForPixel)
{
    CellByCellPainter reference;
    // The second corner is fractional, so every cell also falls between pixels.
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
        // Guards against both painters drawing nothing, which would also compare equal.
        EXPECT_GT(litPixels(expected, PixelArea(0, 0, 1024, 768)), 20000) << "the scene drew little";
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
        // 5 layers of 1920 cells make 9600 characters. The letter shifts with the layer, so each
        // layer changes every cell, and the colour indices 2 to 8 run from Red to White.
        for (int layer = 0; layer < 5; ++layer)
            for (int row = 0; row < 24; ++row)
                for (int column = 0; column < 80; ++column)
                    painter.drawCharacter(Vector(static_cast<float>(column), static_cast<float>(row)),
                                          static_cast<char>('A' + (layer + row + column) % 26),
                                          ALL_COLORS[2 + (layer + column) % 7]);
    };
    CellByCellPainter reference;
    paintLayers(reference);
    // No clearWindow before the reference: SetUp has just cleared the window.
    const sf::Image expected = captureWindow();
    clearWindow();
    paintLayers(display());
    int count = 0;
    const std::string where = differences(expected, captureWindow(), &count);
    EXPECT_EQ(count, 0) << where;
}

TEST_F(DisplayManagerWindow, AFullScreenFourTimesOverGoesOutInOneDrawCall)
{
    // What the world draws for the start screen: 80 x 24 characters in each of four passes
    const long long before = display().getDrawCalls();
    // 4 × 1920 = 7680 characters; the count must stay unchanged until swapBuffers and then rise by
    // exactly one.
    for (int pass = 0; pass < 4; ++pass)
        for (int row = 0; row < 24; ++row)
            for (int column = 0; column < 80; ++column)
                display().drawCharacter(Vector(static_cast<float>(column), static_cast<float>(row)), 'M', Color::Green);
    EXPECT_EQ(display().getDrawCalls(), before) << "drawing waits for the frame to be shown";
    display().swapBuffers();
    EXPECT_EQ(display().getDrawCalls() - before, 1);
}

TEST_F(DisplayManagerWindow, ResultsFollowTheColour)
{
    // Among these colours, only Undefined makes drawCharacter and drawOutline return -1, and the
    // value beyond the table gives 0. drawString returns 0 in every colour.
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
    EXPECT_GT(litPixels(image, cell), 40);
    EXPECT_GT(pixelsOf(image, cell, sf::Color::Red), 0);
    // Columns 3 to 7 of row 3: ink only in column 5.
    EXPECT_EQ(inkRow(image, 3, 3, 7), "..R..");
    // Nothing lit outside the cell but the glyph's smoothing: one pixel on the left, two on the right
    const PixelArea withOverhang(cell.left - 1, cell.top, cell.width + 3, cell.height);
    // One extra pixel column on the left and two on the right allow for smoothing, so the lit
    // count over the whole window must equal the count over the widened cell.
    EXPECT_EQ(litPixels(image, PixelArea(0, 0, 1024, 768)), litPixels(image, withOverhang));
}

TEST_F(DisplayManagerWindow, BlankingLeavesABlackCell)
{
    const struct
    {
        char ch;
        Color color;
        int result;
    } cases[] = {{' ', Color::White, 0}, {'X', Color::Undefined, -1}, {'X', Color::Black, 0}};
    // Each case draws 'W' first and then blanks it with a space, Undefined (which returns -1 but
    // still blanks) or black ink.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "'" << c.ch << "' in " << static_cast<int>(c.color));
        clearWindow();
        display().drawCharacter(Vector(5, 3), 'W', Color::White);
        EXPECT_EQ(display().drawCharacter(Vector(5, 3), c.ch, c.color), c.result);
        const sf::Image image = captureWindow();
        // The cell background: 12 x 32 pixels, 1.2 left of and 6.4 below the cell's corner
        const PixelArea cell = cellPixels(5, 3);
        // The background spans x from left - 1.2 to left + 10.8 and y from top + 6.4 to top +
        // 38.4, so the fully covered pixels are the 12 columns from left - 1 and the 31 rows from
        // top + 7.
        EXPECT_EQ(litPixels(image, PixelArea(cell.left - 1, cell.top + 7, 12, 31)), 0);
    }
}

TEST_F(DisplayManagerWindow, ColoursComeFromTheTable)
{
    // Starts at 1 because Undefined draws nothing. The glyph check below skips Black, whose ink
    // cannot be told apart from the black window.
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
            EXPECT_GT(pixelsOf(image, cellPixels(5, 3), tableColor(color)), 20);
        }
        // The box corner (20, 3) is pixel (240, 96), and the ring lies one pixel up and left of
        // it, at (239, 95).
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
    // Index 0 of ink is column 5. Centred at column 10, three characters take columns 9 to 11 and
    // four take 8 to 11. Right-justified they end at column 9, left-justified they start at 10,
    // and the space in "M W" leaves column 11 dark.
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
    // With the corner at (10, 5), world cell (10, 5) shows at screen cell (0, 0) and (12, 7) at
    // (2, 2). World cell (2, 2) lies above and left of the view, so no red pixel appears.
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
    // Pixels are cells times 12 and 32, relative to the view corner. The fractional box gives 10.5
    // × 12 = 126, 5.5 × 32 = 176, 0.5 × 12 = 6 and 1.5 × 32 = 48. Box (45, 15) under corner (35,
    // 13) sits at cell (10, 2), which is pixel (120, 64).
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.box.getCorner().getX() << "," << c.box.getCorner().getY());
        clearWindow();
        setViewCorner(c.viewCorner);
        EXPECT_EQ(display().drawOutline(c.box, Color::Yellow), 0);
        expectOnlyRing(captureWindow(), c.pixels, sf::Color::Yellow);
    }
    clearWindow();
    // Undefined returns -1 and lights nothing.
    EXPECT_EQ(display().drawOutline(Box(Vector(10, 5), 4, 2), Color::Undefined), -1);
    EXPECT_EQ(litPixels(captureWindow(), PixelArea(0, 0, 1024, 768)), 0);
}

TEST_F(DisplayManagerWindow, SwapBuffersLeavesAClearedDrawingBuffer)
{
    display().drawString(Vector(3, 3), "shown", Justification::Left, Color::White);
    display().drawOutline(Box(Vector(2, 2), 8, 3), Color::Red);
    EXPECT_EQ(display().swapBuffers(), 0);
    // After swapBuffers the capture is entirely unlit; both the text and the outline are gone.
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
        // In columns 34 to 45, ink lies at 37 and 38 (H, P) and at 40 to 42 (100); the spaces of
        // the caption leave 36, 39 and 43 dark.
        const sf::Image image = captureWindow();
        // " HP 100 " centred on column 40 of row 1: columns 36 to 43, framed just outside them
        EXPECT_EQ(inkRow(image, 1, 34, 45), "...YY.YYY...");
        // Columns 36 to 43 are x 432 to 527 and row 1 is y 32 to 63. The ring is checked at x 431
        // and 528 on y 40, and along rows y 31 and 64, each 98 pixels wide.
        const PixelArea frame(36 * 12, 32, 8 * 12, 32);
        EXPECT_EQ(pixelAt(image, static_cast<unsigned>(frame.left - 1), 40), sf::Color::Yellow);
        EXPECT_EQ(pixelAt(image, static_cast<unsigned>(frame.left + frame.width), 40), sf::Color::Yellow);
        EXPECT_EQ(pixelsOf(image, PixelArea(frame.left - 1, frame.top - 1, frame.width + 2, 1), sf::Color::Yellow),
                  frame.width + 2);
        EXPECT_EQ(
            pixelsOf(image, PixelArea(frame.left - 1, frame.top + frame.height, frame.width + 2, 1), sf::Color::Yellow),
            frame.width + 2);
    }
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
        // Index 0 of each row string is column 7. A 3 x 2 frame centred on (10, 5) covers columns
        // 9 to 11 on rows 4 and 5, a 4 x 1 frame covers columns 8 to 11 on row 5 only, and spaces
        // in the text leave their cells dark.
        EXPECT_EQ(c.frame.draw(Vector(10, 5), Color::Cyan), 0);
        const sf::Image image = captureWindow();
        EXPECT_EQ(inkRow(image, 4, 7, 13), c.row4);
        EXPECT_EQ(inkRow(image, 5, 7, 13), c.row5);
    }
}

// Kept last in the file: it starts the display without a font, so it only runs in a process
// that has not opened the window yet (each test runs in its own process under ctest)
TEST(DisplayManagerFontlessWindow, WithoutTheFontOnlyCellBackgroundsAreDrawn)
{
    if (displayStarted())
        GTEST_SKIP() << "this process has opened the window already";
    {
        // While noFontHere is in scope, startUp returns -1 but leaves the window open.
        const TempFolder noFontHere;
        EXPECT_EQ(display().startUp(), -1);
    }
    ASSERT_NE(display().getWindow(), nullptr) << "the window stays open";
    clearWindow();
    // A frame around five cells, then a character on the middle one: its background, which
    // reaches 6.4 pixels into the next row, blanks 12 pixels of the frame's bottom edge
    display().drawOutline(Box(Vector(3, 4), 5, 1), Color::White);
    EXPECT_EQ(display().drawCharacter(Vector(5, 4), 'M', Color::Red), 0);
    const sf::Image image = captureWindow();
    // The 5 x 1 cell box is 60 x 32 pixels and its ring 62 wide, so the frame has 2 × 62 + 2 × 32
    // = 188 pixels. The character's background blanks 12 of them, leaving 176, and no glyph is
    // drawn, so no red appears.
    const int frame = 2 * 62 + 2 * 32;
    EXPECT_EQ(pixelsOf(image, PixelArea(0, 0, 1024, 768), sf::Color::White), frame - 12);
    EXPECT_EQ(litPixels(image, PixelArea(0, 0, 1024, 768)), frame - 12);
    EXPECT_EQ(pixelsOf(image, PixelArea(0, 0, 1024, 768), sf::Color::Red), 0);
}
