/*
 * Tests for ViewObject, run on the world fixture. Constructing one registers it with WorldManager
 * under type "ViewObject". setLocation computes a position from the world's view as it is at the
 * moment of the call, and setBorder moves the top row between 1 and 0. eventHandler changes the
 * value only for an EventView whose tag equals the caption exactly, adding or setting as the event
 * says.
 */
#include "ViewObject.h"

#include "EventCollision.h"
#include "EventStep.h"
#include "EventView.h"
#include "WorldFixture.h"
#include "WorldManager.h"

#include <gtest/gtest.h>

using ViewObjectTest = WorldFixture;

namespace
{
// Positions such as 400/6 are not exact in float, so each axis is compared with EXPECT_FLOAT_EQ's
// tolerance rather than exact equality.
void expectAt(const ViewObject& view, float x, float y)
{
    EXPECT_FLOAT_EQ(view.getPosition().getX(), x);
    EXPECT_FLOAT_EQ(view.getPosition().getY(), y);
}
} // namespace

TEST_F(ViewObjectTest, StartsAsABorderedWhiteZeroAtTopCentre)
{
    auto* view = new ViewObject;
    EXPECT_EQ(WorldManager::getInstance().objectsOfType("ViewObject").getCount(), 1);
    EXPECT_EQ(view->getType(), "ViewObject");
    EXPECT_EQ(view->getSolidness(), Solidness::Intangible);
    EXPECT_EQ(view->getAltitude(), 4);
    EXPECT_TRUE(view->hasBorder());
    EXPECT_EQ(view->getLocation(), ViewLocation::TopCenter);
    EXPECT_EQ(view->getColor(), Color::White);
    EXPECT_EQ(view->getValue(), 0);
    EXPECT_EQ(view->getCaption(), "");
    expectAt(*view, 40.0f, 1.0f);
}

TEST_F(ViewObjectTest, KeepsCaptionValueAndColour)
{
    auto* view = new ViewObject;
    view->setCaption("Spells Left");
    view->setValue(-4);
    view->setColor(Color::Cyan);
    EXPECT_EQ(view->getCaption(), "Spells Left");
    EXPECT_EQ(view->getValue(), -4);
    EXPECT_EQ(view->getColor(), Color::Cyan);
}

TEST_F(ViewObjectTest, LocationsSitAtSixthsAndRowsOfTheView)
{
    // Each case holds the expected y with the border on and with it off; x does not depend on the
    // border.
    struct Case
    {
        ViewLocation location;
        float x;
        float yWithBorder;
        float yWithoutBorder;
    };
    // Columns sit at one sixth (80/6 ≈ 13.33), one half (40) and five sixths (400/6 ≈ 66.67) of
    // the default 80-column view. Rows sit at 1 or 0, 12 and 23, which are the top, half and last
    // rows of 24.
    const float left = 80.0f / 6.0f;
    const float right = 400.0f / 6.0f;
    const Case cases[] = {
        {ViewLocation::TopLeft, left, 1, 0},
        {ViewLocation::TopCenter, 40, 1, 0},
        {ViewLocation::TopRight, right, 1, 0},
        {ViewLocation::CenterLeft, left, 12, 12},
        {ViewLocation::CenterCenter, 40, 12, 12},
        {ViewLocation::CenterRight, right, 12, 12},
        // Without a border the bottom row stays on the last row of the screen rather than below it
        {ViewLocation::BottomLeft, left, 23, 23},
        {ViewLocation::BottomCenter, 40, 23, 23},
        {ViewLocation::BottomRight, right, 23, 23},
    };
    auto* view = new ViewObject;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.location));
        view->setBorder(true);
        view->setLocation(c.location);
        EXPECT_EQ(view->getLocation(), c.location);
        expectAt(*view, c.x, c.yWithBorder);

        view->setBorder(false);
        view->setLocation(c.location);
        expectAt(*view, c.x, c.yWithoutBorder);
    }
}

TEST_F(ViewObjectTest, LocationOutsideTheTableStandsAtTheCorner)
{
    auto* view = new ViewObject;
    for (int outside : {9, -1, 1000})
    {
        SCOPED_TRACE(outside);
        view->setLocation(static_cast<ViewLocation>(outside));
        // A location outside the enum's table is still stored as given, but the position falls
        // back to (0, 0).
        EXPECT_EQ(static_cast<int>(view->getLocation()), outside);
        expectAt(*view, 0, 0);
    }
}

TEST_F(ViewObjectTest, TurningTheBorderOffAndOnMovesTheTopRow)
{
    auto* view = new ViewObject;
    view->setLocation(ViewLocation::TopRight);
    expectAt(*view, 400.0f / 6.0f, 1);
    // The top row moves from y 1 to 0 without a new setLocation call, and the next line shows that
    // turning the border back on restores it.
    view->setBorder(false);
    EXPECT_FALSE(view->hasBorder());
    expectAt(*view, 400.0f / 6.0f, 0);
    view->setBorder(true);
    expectAt(*view, 400.0f / 6.0f, 1);
}

TEST_F(ViewObjectTest, SettingTheSameBorderLeavesThePositionAlone)
{
    auto* view = new ViewObject;
    view->setPosition(Vector(3, 4));
    // The border is already on, so this call leaves alone a position set by hand.
    view->setBorder(true);
    expectAt(*view, 3, 4);
}

TEST_F(ViewObjectTest, PlacementFollowsTheViewAtTheTimeOfTheCall)
{
    auto* view = new ViewObject;
    view->setLocation(ViewLocation::CenterRight);
    WorldManager::getInstance().setView(Box(Vector(10, 10), 120, 30));
    // Changing the view does not move a display already placed; only the next setLocation uses the
    // new view.
    expectAt(*view, 400.0f / 6.0f, 12);

    view->setLocation(ViewLocation::CenterRight);
    // With a 120 by 30 view, CenterRight lands at 120·5/6 = 100 and 30/2 = 15, and BottomLeft at
    // 120/6 = 20 and 30−1 = 29. The view's corner at (10, 10) is not added.
    expectAt(*view, 100, 15);
    view->setLocation(ViewLocation::BottomLeft);
    expectAt(*view, 20, 29);
}

TEST_F(ViewObjectTest, ViewEventsChangeOnlyTheMatchingDisplay)
{
    auto* score = new ViewObject;
    score->setCaption("SCORE");
    auto* health = new ViewObject;
    health->setCaption("HP");
    health->setValue(100);

    const EventView add("SCORE", 25, true);
    // The handler returns 0 for any EventView, whether or not the tag matches. Two adds of 25
    // bring SCORE from 0 to 50, while HP stays at 100.
    EXPECT_EQ(score->eventHandler(&add), 0);
    EXPECT_EQ(health->eventHandler(&add), 0);
    EXPECT_EQ(score->eventHandler(&add), 0);
    EXPECT_EQ(score->getValue(), 50);
    EXPECT_EQ(health->getValue(), 100);

    // With its last argument false, the event sets the value to 7 instead of adding to it.
    const EventView set("SCORE", 7, false);
    EXPECT_EQ(score->eventHandler(&set), 0);
    EXPECT_EQ(health->eventHandler(&set), 0);
    EXPECT_EQ(score->getValue(), 7);
    EXPECT_EQ(health->getValue(), 100);

    const EventView wrongCase("score", 1000, false);
    EXPECT_EQ(score->eventHandler(&wrongCase), 0);
    EXPECT_EQ(score->getValue(), 7) << "tags match exactly";

    const EventView take("HP", -4, true);
    EXPECT_EQ(health->eventHandler(&take), 0);
    EXPECT_EQ(health->getValue(), 96);
}

TEST_F(ViewObjectTest, ViewEventsReachDisplaysThroughTheWorld)
{
    auto* score = new ViewObject;
    score->setCaption("SCORE");
    const EventView add("SCORE", 25, true);
    // Dispatch through WorldManager::onEvent reaches the display without a direct eventHandler
    // call.
    WorldManager::getInstance().onEvent(&add);
    WorldManager::getInstance().onEvent(&add);
    EXPECT_EQ(score->getValue(), 50);
}

TEST_F(ViewObjectTest, OtherEventsAreRefused)
{
    auto* view = new ViewObject;
    // The caption looks like an event name, yet step and collision events still return -1 and
    // leave the value at 0.
    view->setCaption("vp::step");
    const EventStep step(3);
    EXPECT_EQ(view->eventHandler(&step), -1);
    const EventCollision collision(view, view, Vector());
    EXPECT_EQ(view->eventHandler(&collision), -1);
    EXPECT_EQ(view->getValue(), 0);
}

TEST_F(ViewObjectTest, DrawAlwaysSucceeds)
{
    auto* view = new ViewObject;
    view->setCaption("HP");
    view->setValue(-4);
    // draw returns 0 for a negative value and with the border off alike.
    EXPECT_EQ(view->draw(), 0);
    view->setBorder(false);
    EXPECT_EQ(view->draw(), 0);
}
