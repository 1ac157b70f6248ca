#pragma once

/// A pair of floats: a position, extent, velocity or direction in character cells.
class Vector
{
public:
    Vector() = default;
    /// The vector (initX, initY).
    Vector(float initX, float initY);

    /// The x component.
    float getX() const { return x; }
    /// The y component.
    float getY() const { return y; }
    /// Sets the x component.
    void setX(float newX) { x = newX; }
    /// Sets the y component.
    void setY(float newY) { y = newY; }
    /// Sets both components.
    void setXY(float newX, float newY);

    /// sqrt(x*x + y*y), in float.
    float getMagnitude() const;
    /// A unit copy, or (0, 0) when the magnitude is 0; this Vector is unchanged.
    Vector getNormalized() const;
    /// Multiplies both components by s in place.
    void scale(float s);

    /// Component-wise sum.
    Vector operator+(const Vector& other) const;
    /// Component-wise difference.
    Vector operator-(const Vector& other) const;
    /// Both components times s.
    Vector operator*(float s) const;
    /// Exact float equality of both components (NaN is never equal).
    bool operator==(const Vector& other) const;
    /// Negation of operator==.
    bool operator!=(const Vector& other) const;

private:
    float x = 0.0f;
    float y = 0.0f;
};
