/*
 * Implements the float pair's arithmetic: the operators and getNormalized return a new Vector,
 * while setXY and scale change this one in place.
 */
#include "Vector.h"

#include <cmath>

Vector::Vector(float initX, float initY) : x(initX), y(initY) {}

void Vector::setXY(float newX, float newY)
{
    x = newX;
    y = newY;
}

float Vector::getMagnitude() const
{
    return std::sqrt(x * x + y * y);
}

Vector Vector::getNormalized() const
{
    const float m = getMagnitude();
    // A zero magnitude would divide by zero, so (0, 0) comes back instead; for example (3, 4) has
    // magnitude 5 and normalizes to (0.6, 0.8).
    if (m > 0.0f)
        return Vector(x / m, y / m);
    return Vector();
}

void Vector::scale(float s)
{
    x *= s;
    y *= s;
}

Vector Vector::operator+(const Vector& other) const
{
    return Vector(x + other.x, y + other.y);
}

Vector Vector::operator-(const Vector& other) const
{
    return Vector(x - other.x, y - other.y);
}

Vector Vector::operator*(float s) const
{
    return Vector(x * s, y * s);
}

bool Vector::operator==(const Vector& other) const
{
    return x == other.x && y == other.y;
}

bool Vector::operator!=(const Vector& other) const
{
    return !(*this == other);
}
