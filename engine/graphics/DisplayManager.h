#pragma once

#include "Box.h"
#include "Color.h"
#include "Justification.h"
#include "Manager.h"
#include "QuadBatch.h"
#include "Vector.h"

#include <SFML/Graphics.hpp>
#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

/// Owns the window and draws the game as a grid of coloured characters on black.
/// The window is 1024 by 768 pixels and the grid 80 columns by 24 rows of 12 by 32 pixels (whole
/// pixels per cell), so the 80 columns end at pixel 960: the strip of 64 pixels to their right
/// shows only what is drawn past column 80 (view x from 80 to about 85.3), and stays black
/// otherwise. The 24 rows fill the height exactly.
/// Drawing is collected in call order and sent to the window in one batch when the frame is
/// shown or the window is read; the pixels are those of drawing each cell on its own (at
/// arbitrary fractions of a cell, a smoothed glyph edge may differ by a level or so, as the
/// corners round differently).
class DisplayManager : public Manager
{
public:
    /// The one display manager.
    static DisplayManager& getInstance();

    /// Opens the window and loads the font. 0 (also when already open), or -1 when the font fails
    /// to load (the window stays open) or there is no display it can draw on: no X server, no
    /// OpenGL there, or no screen of 24-bit colour (no window).
    int startUp() override;
    /// Closes the window.
    void shutDown() override;
    /// Gives the window the icon held in an image file's bytes (PNG, BMP, ...); before start-up,
    /// keeps it for the window start-up opens. 0, or -1 when the bytes are no image.
    int setIcon(const void* imageFile, std::size_t size);
    /// The title the window opens with, "Vesperine" unless set; set on an open window, it retitles it.
    void setTitle(std::string newTitle);
    /// The window's title.
    std::string getTitle() const { return title; }
    /// The class the window opens with (what desktops group and match windows by), "Vesperine"
    /// unless set; only a window opened after the call has it.
    void setWindowClass(std::string newClass) { windowClass = std::move(newClass); }
    /// The window's class.
    std::string getWindowClass() const { return windowClass; }

    /// Shows the picture this many times larger, each pixel a square of whole pixels (no
    /// smoothing), in a window that much larger; 1 at start. Before start-up only: 0, or -1 when
    /// the window is open or the scale is below 1 (nothing changes).
    int setScale(int times);
    /// How many times larger the window shows the picture.
    int getScale() const { return scale; }
    /// Switches between the window and the whole screen, where the picture stands in the middle
    /// as large as a whole scale lets it fit (smaller than the screen lets it otherwise), on
    /// black. 0, or -1 without a window.
    int toggleFullScreen();
    /// Whether the picture fills the screen.
    bool isFullScreen() const { return fullScreen; }
    /// The pixel of the picture (1024 by 768, before any scaling) shown at this pixel of the
    /// window; outside the picture on the bars around it.
    Vector windowToPicture(int x, int y) const;

    /// Blanks the cell, then draws the character. 0, or -1 without a window or for Undefined.
    int drawCharacter(Vector worldPosition, char ch, Color color);
    /// Draws the string's characters on one row, justified. 0, or 1 without a window.
    int drawString(Vector worldPosition, std::string text, Justification justification, Color color);
    /// Draws the string on one row from a screen cell (columns and rows from the view's top-left
    /// corner, wherever the view stands), justified. 0, or 1 without a window.
    int drawScreenString(Vector screenCell, std::string text, Justification justification, Color color);
    /// Draws a one-pixel outline around a box of world cells. 0, or -1 without a window or for Undefined.
    int drawOutline(Box worldBox, Color color);
    /// Fills a box of world cells with the colour (Black blanks it, as a character blanks its
    /// cell). 0, or -1 without a window or for Undefined.
    int drawFilledBox(Box worldBox, Color color);
    /// Shows the frame drawn so far, then clears the drawing buffer to black. 0, or -1 without a window.
    int swapBuffers();

    /// Pixels per cell across: 12 with the default geometry.
    float cellWidth() const;
    /// Pixels per cell down: 32 with the default geometry.
    float cellHeight() const;
    /// Screen cells to pixels from the window's top-left corner.
    Vector cellsToPixels(Vector cells) const;
    /// Pixels from the window's top-left corner to screen cells.
    Vector pixelsToCells(Vector pixels) const;
    /// Cells across the grid: 80 (the window is a little wider, see the class).
    int getHorizontal() const { return horizontal; }
    /// Cells down the window.
    int getVertical() const { return vertical; }
    /// Pixels across the window.
    int getHorizontalPixels() const { return horizontalPixels; }
    /// Pixels down the window.
    int getVerticalPixels() const { return verticalPixels; }
    /// A run of cells, from index `begin` up to but not including `end`.
    struct CellSpan
    {
        int begin = 0; ///< the first cell of the run
        int end = 0;   ///< one past the last cell of the run
    };
    /// Of `count` cells side by side from world column `first`, those whose drawing may reach the
    /// window (with a margin for glyphs that overhang their cell); none without a window.
    CellSpan columnsInWindow(float first, int count) const;
    /// Of `count` cells one under another from world row `first`, those whose drawing may reach
    /// the window; none without a window.
    CellSpan rowsInWindow(float first, int count) const;
    /// How far, in pixels, what a character draws may reach past its cell: the largest overhang
    /// of any glyph of the font at the window's character size (or of the cell's background),
    /// measured at start-up; 0 before. Frames leave out the cells farther than that from the window.
    float getCellReach() const { return cellReach; }
    /// Characters drawn since start-up (calls of drawCharacter with a window): for measuring what
    /// the callers leave out.
    long long getCharactersDrawn() const { return charactersDrawn; }
    /// The window, null before start-up; everything drawn so far has reached it (or, while the
    /// picture is shown larger or on the whole screen, the picture that swapBuffers shows in it).
    sf::RenderWindow* getWindow();
    /// Batches sent to the window since start-up: everything queued goes out as one batch when
    /// the frame is shown, or early when very much is queued. For measuring the batching.
    long long getBatches() const { return batch.getBatches(); }
    /// Draw calls sent to the window since start-up: a batch takes one per 170 quads, and one more
    /// for each quad that reaches past the window's edge.
    long long getDrawCalls() const { return batch.getDrawCalls(); }
    /// Whether a batch leaves out, before it goes to the window, each quad that a later opaque
    /// quad of the same batch wholly covers (the pixels are the same either way). On at start.
    void setCulling(bool on) { batch.setCulling(on); }
    /// Whether covered quads are left out.
    bool getCulling() const { return batch.getCulling(); }
    /// Quads left out that way since start-up: for measuring the culling.
    long long getCulledQuads() const { return batch.getCulledQuads(); }

private:
    DisplayManager();

    unsigned int characterSize() const;
    CellSpan cellsInWindow(float first, float viewCorner, int count, float cellSize, int windowPixels) const;
    const sf::Glyph* glyphFor(char ch);
    OcclusionGrid::Rect pixelBox(Box worldBox) const;
    OcclusionGrid::Rect glyphArea(Vector pixelPosition, const sf::Glyph& glyph) const;
    void measureReach();
    void addGlyphQuad(Vector pixelPosition, const sf::Glyph& glyph, sf::Color color);
    void addFlatQuad(OcclusionGrid::Rect area, sf::Color color);
    void queue(const QuadBatch::Quad& quad);
    void flush();
    sf::RenderTarget& canvas();
    void placePicture();
    void showPicture();

    sf::Font font;
    bool fontLoaded = false;
    // An icon given before start-up, for the window start-up opens
    sf::Image startIcon;
    bool hasStartIcon = false;
    std::unique_ptr<sf::RenderWindow> window;
    int horizontalPixels;
    int verticalPixels;
    int horizontal;
    int vertical;
    std::string title;
    std::string windowClass;

    // Larger than the picture, or full screen: the frame is drawn into `picture` at its own size,
    // then shown `shownScale` times larger with its top-left corner at `shownAt` of the window
    // (on black where it does not cover the window)
    int scale = 1;
    bool fullScreen = false;
    std::unique_ptr<sf::RenderTexture> picture;
    float shownScale = 1.0f;
    sf::Vector2i shownAt;
    bool coversWindow = true;

    // The frame's drawing on its way to the window
    QuadBatch batch;
    // Each byte's glyph, looked up once: a glyph keeps its place in the font texture
    std::array<sf::Glyph, 256> glyphs;
    std::array<signed char, 256> glyphState{};
    long long charactersDrawn = 0;
    float cellReach = 0;
};
