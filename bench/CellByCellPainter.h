#pragma once

#include "DisplayManager.h"
#include "Vector.h"

#include <SFML/Graphics.hpp>

/// Draws every cell on its own, with one rectangle and one one-character text straight to the
/// display's window: the unbatched way of drawing, kept as the yardstick for the batched display.
class CellByCellPainter
{
public:
    /// Loads the project's font.
    CellByCellPainter();

    /// Blanks the cell, then draws the character. 0, or -1 for Undefined (cell left black).
    int drawCharacter(Vector worldPosition, char ch, Color color);
    /// Draw calls this painter has sent to the window.
    long long getDrawCalls() const { return drawCalls; }

private:
    sf::Font font;
    sf::RectangleShape background;
    sf::Text character;
    long long drawCalls = 0;
};
