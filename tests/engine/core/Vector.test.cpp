/*
 * Tests the two-component float Vector: its defaults, magnitude and normalizing, its arithmetic,
 * and exact equality.
 */
#include "Vector.h"

#include "Box.h"

#include <cmath>
#include <gtest/gtest.h>

TEST(Vector, DefaultsToOrigin)
{
    EXPECT_EQ(Vector(), Vector(0, 0));
    const Box box;
    // A default Box also sits at the origin, with zero size.
    EXPECT_EQ(box.getCorner(), Vector(0, 0));
    EXPECT_EQ(box.getHorizontal(), 0.0f);
    EXPECT_EQ(box.getVertical(), 0.0f);
}

TEST(Vector, NormalizesAndMeasures)
{
    const Vector v(3, 4);
    EXPECT_FLOAT_EQ(v.getMagnitude(), 5.0f);
    // Normalizing divides by the magnitude: (3,4)/5 = (0.6,0.8).
    EXPECT_EQ(v.getNormalized(), Vector(0.6f, 0.8f));
    EXPECT_EQ(v, Vector(3, 4)) << "getNormalized must not change the vector";
    // The zero vector stays zero rather than being divided by 0.
    EXPECT_EQ(Vector(0, 0).getNormalized(), Vector(0, 0));
}

TEST(Vector, ArithmeticAndScale)
{
    EXPECT_EQ(Vector(1, 2) + Vector(3, -5), Vector(4, -3));
    EXPECT_EQ(Vector(1, 2) - Vector(3, -5), Vector(-2, 7));
    EXPECT_EQ(Vector(1, -2) * 2.5f, Vector(2.5f, -5));
    Vector v(2, 3);
    v.scale(-2);
    EXPECT_EQ(v, Vector(-4, -6));
    v.setXY(7, 8);
    EXPECT_EQ(v.getX(), 7.0f);
    EXPECT_EQ(v.getY(), 8.0f);
}

TEST(Vector, EqualityIsExact)
{
    // In float, 1.1f + 2.2f differs from 3.3f, so these results show that == uses no tolerance.
    EXPECT_FALSE(Vector(1.1f + 2.2f, 0) == Vector(3.3f, 0));
    EXPECT_TRUE(Vector(1.1f + 2.2f, 0) != Vector(3.3f, 0));
    const float nan = std::nanf("");
    // NaN never equals itself, so two vectors holding it are unequal.
    EXPECT_FALSE(Vector(nan, 0) == Vector(nan, 0));
}
