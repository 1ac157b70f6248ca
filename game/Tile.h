#pragma once

#include "Object.h"

/// A mark of floor decoration at a random cell; collides with nothing.
class Tile : public Object
{
public:
    /// The character of the mark, drawn in blue.
    static constexpr char MARK = '.';

    Tile();

    /// Draws the blue mark at its position; the display's result.
    int draw() override;
};
