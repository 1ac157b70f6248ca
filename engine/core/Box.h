#pragma once

#include "Vector.h"

/// An axis-aligned rectangle: top-left corner plus horizontal and vertical extents, in cells.
class Box
{
public:
    Box() = default;
    Box(Vector initCorner, float initHorizontal, float initVertical);

    Vector getCorner() const { return corner; }
    void setCorner(Vector where) { corner = where; }
    float getHorizontal() const { return horizontal; }
    void setHorizontal(float extent) { horizontal = extent; }
    float getVertical() const { return vertical; }
    void setVertical(float extent) { vertical = extent; }

private:
    Vector corner;
    float horizontal = 0.0f;
    float vertical = 0.0f;
};
