#pragma once

#include "Object.h"

/// A '#' of floor decoration at a random cell; collides with nothing.
class Tile : public Object
{
public:
    Tile();

    /// Draws a white '#' at its position; the display's result.
    int draw() override;
};
