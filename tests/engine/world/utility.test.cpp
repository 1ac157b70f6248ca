/*
 * Checks the free geometry helpers: box overlap on closed intervals, angle and degree conversions,
 * the default screen bounds, the touch test, and the helpers that place an object's box in the
 * world, give the direction between two objects and convert between world and view coordinates.
 * The last three tests use the world fixture because they need objects or the view.
 */
#include "utility.h"

#include "Object.h"
#include "WorldFixture.h"
#include "WorldManager.h"

#include <cmath>
#include <gtest/gtest.h>

namespace
{
constexpr float PI_F = 3.14159265f;

// One overlap case; every case is checked in both argument orders.
struct OverlapCase
{
    const char* name;
    Box a;
    Box b;
    bool expected;
};
} // namespace

TEST(Utility, BoxesIntersectOnClosedIntervals)
{
    // Any comparison with NaN is false, so a box with a NaN corner never overlaps anything.
    const float nan = std::nanf("");
    const OverlapCase cases[] = {
        {"shared edge", Box(Vector(0, 0), 1, 1), Box(Vector(1, 0), 1, 1), true},
        {"just apart", Box(Vector(0, 0), 1, 1), Box(Vector(1.001f, 0), 1, 1), false},
        {"shared corner", Box(Vector(0, 0), 1, 1), Box(Vector(1, 1), 1, 1), true},
        {"zero box on corner", Box(Vector(2, 2), 0, 0), Box(Vector(0, 0), 2, 2), true},
        {"zero box outside", Box(Vector(2, 2), 0, 0), Box(Vector(2.5f, 2), 2, 2), false},
        {"contained", Box(Vector(1, 1), 1, 1), Box(Vector(0, 0), 5, 5), true},
        {"apart in y only", Box(Vector(0, 0), 1, 1), Box(Vector(0, 3), 1, 1), false},
        {"NaN corner", Box(Vector(nan, 0), 1, 1), Box(Vector(0, 0), 1, 1), false},
    };
    for (const OverlapCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(boxesIntersect(c.a, c.b), c.expected);
        EXPECT_EQ(boxesIntersect(c.b, c.a), c.expected) << "the test is symmetric";
    }
}

TEST(Utility, AnglesRoundTrip)
{
    // y points down, so the angle from the origin to (0, 1) is π/2.
    EXPECT_FLOAT_EQ(angleTo(Vector(0, 0), Vector(0, 1)), PI_F / 2);
    const Vector down = directionFromDegrees(90);
    EXPECT_NEAR(down.getX(), 0.0f, 1e-6f);
    EXPECT_NEAR(down.getY(), 1.0f, 1e-6f);
    // Both (0, -1) and (0, 1) give 90 degrees.
    EXPECT_FLOAT_EQ(directionToDegrees(Vector(0, -1)), 90.0f);
    EXPECT_FLOAT_EQ(directionToDegrees(Vector(0, 1)), 90.0f);
    EXPECT_FLOAT_EQ(radiansToDegrees(degreesToRadians(45)), 45.0f);
    EXPECT_TRUE(std::isnan(directionToDegrees(Vector(2, 0))));
}

TEST(Utility, ScreenAndTouchTests)
{
    // The default screen is the closed range 0..80 by 0..24: (80, 24) is inside, while 80.5 and
    // 24.01 are outside.
    EXPECT_FALSE(outsideDefaultScreen(Vector(0, 0)));
    EXPECT_FALSE(outsideDefaultScreen(Vector(80, 24)));
    EXPECT_FALSE(outsideDefaultScreen(Vector(40, 12)));
    EXPECT_TRUE(outsideDefaultScreen(Vector(80.5f, 0)));
    EXPECT_TRUE(outsideDefaultScreen(Vector(0, -0.5f)));
    EXPECT_TRUE(outsideDefaultScreen(Vector(0, 24.01f)));
    // Positions touch when each axis differs by at most 1, as with (1, -1); a difference of 1.01
    // does not touch.
    EXPECT_TRUE(positionsTouch(Vector(0, 0), Vector(1, -1)));
    EXPECT_FALSE(positionsTouch(Vector(0, 0), Vector(1.01f, 0)));
}

using UtilityWorld = WorldFixture;

TEST_F(UtilityWorld, WorldBoxShiftsTheRelativeBox)
{
    auto* o = new Object;
    o->setPosition(Vector(10, 5));
    o->setBox(Box(Vector(-1, -0.5f), 2, 1));
    const Box placed = worldBox(o);
    // Corner = position + relative corner = (10 - 1, 5 - 0.5) = (9, 4.5). Passing (0, 0) as the
    // position returns the box's own corner.
    EXPECT_EQ(placed.getCorner(), Vector(9, 4.5f));
    EXPECT_EQ(placed.getHorizontal(), 2.0f);
    EXPECT_EQ(placed.getVertical(), 1.0f);
    EXPECT_EQ(worldBox(o, Vector(0, 0)).getCorner(), Vector(-1, -0.5f));
}

TEST_F(UtilityWorld, DirectionBetweenObjects)
{
    auto* a = new Object;
    auto* b = new Object;
    a->setPosition(Vector(1, 1));
    b->setPosition(Vector(4, 5));
    // The offset is (3, 4) with length 5, so the direction is (0.6, 0.8). Identical positions give
    // the zero vector.
    EXPECT_EQ(directionBetween(a, b), Vector(0.6f, 0.8f));
    b->setPosition(Vector(1, 1));
    EXPECT_EQ(directionBetween(a, b), Vector(0, 0));
}

TEST_F(UtilityWorld, ViewConversionsUseTheViewCorner)
{
    WorldManager::getInstance().setView(Box(Vector(35, 13), 80, 24));
    // With the view corner at (35, 13), world (50, 20) minus the corner gives view (15, 7), and
    // viewToWorld adds the corner back.
    EXPECT_EQ(worldToView(Vector(50, 20)), Vector(15, 7));
    EXPECT_EQ(viewToWorld(Vector(15, 7)), Vector(50, 20));
}
