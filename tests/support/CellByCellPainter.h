#pragma once

#include "Box.h"
#include "DisplayManager.h"
#include "Vector.h"

#include <SFML/Graphics.hpp>
#include <string>

/// The RGBA colour each engine colour is drawn in; values beyond the table are white.
sf::Color tableColor(Color color);

/// Draws every cell on its own, with one rectangle and one one-character text, straight to the
/// display's window: the plain, unbatched way of drawing that the batched display must match
/// pixel for pixel, and the yardstick of the drawing benchmark.
class CellByCellPainter
{
public:
    /// Loads the project's font.
    CellByCellPainter();

    /// Blanks the cell, then draws the character. 0, or -1 for Undefined (cell left black).
    int drawCharacter(Vector worldPosition, char ch, Color color);
    /// The string's characters on one row, justified. Always 0.
    int drawString(Vector worldPosition, const std::string& text, Justification justification, Color color);
    /// A one-pixel outline just outside the box. 0, or -1 for Undefined (nothing drawn).
    int drawOutline(Box worldBox, Color color);
    /// Draw calls this painter has sent to the window.
    long long getDrawCalls() const { return drawCalls; }

private:
    sf::Font font;
    sf::RectangleShape background;
    sf::Text character;
    sf::RectangleShape outline;
    long long drawCalls = 0;
};
