#pragma once

#include "Vector.h"

/// An axis-aligned rectangle: top-left corner plus horizontal and vertical extents, in cells.
class Box
{
public:
    Box() = default;
    /// A box with its top-left corner and its extent across and down, in cells.
    Box(Vector initCorner, float initHorizontal, float initVertical);

    /// The top-left corner.
    Vector getCorner() const { return corner; }
    /// Moves the top-left corner.
    void setCorner(Vector where) { corner = where; }
    /// The extent across, in cells.
    float getHorizontal() const { return horizontal; }
    /// Sets the extent across, in cells.
    void setHorizontal(float extent) { horizontal = extent; }
    /// The extent down, in cells.
    float getVertical() const { return vertical; }
    /// Sets the extent down, in cells.
    void setVertical(float extent) { vertical = extent; }

private:
    Vector corner;
    float horizontal = 0.0f;
    float vertical = 0.0f;
};
