#pragma once

/// A pair of floats: a position, extent, velocity or direction in character cells.
class Vector
{
public:
    Vector() = default;
    Vector(float initX, float initY);

    float getX() const { return x; }
    float getY() const { return y; }
    void setX(float newX) { x = newX; }
    void setY(float newY) { y = newY; }
    void setXY(float newX, float newY);

    /// sqrt(x*x + y*y), in float.
    float getMagnitude() const;
    /// A unit copy, or (0, 0) when the magnitude is 0; this Vector is unchanged.
    Vector getNormalized() const;
    /// Multiplies both components by s in place.
    void scale(float s);

    Vector operator+(const Vector& other) const;
    Vector operator-(const Vector& other) const;
    Vector operator*(float s) const;
    /// Exact float equality of both components (NaN is never equal).
    bool operator==(const Vector& other) const;
    bool operator!=(const Vector& other) const;

private:
    float x = 0.0f;
    float y = 0.0f;
};
