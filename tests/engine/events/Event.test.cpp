/*
 * Checks that each event kind reports its own type string and that constructors store the values
 * they are given. It also pins the integer values of the key, keyboard action, mouse action and
 * mouse button enumerations, so that reordering them shows up here.
 */
#include "EventButton.h"
#include "EventCollision.h"
#include "EventKeyboard.h"
#include "EventMouse.h"
#include "EventOut.h"
#include "EventPowerUp.h"
#include "EventStep.h"
#include "EventView.h"

#include <gtest/gtest.h>

TEST(Event, EachKindReportsItsTypeString)
{
    // The base Event reports an empty type, distinct from every kind below.
    EXPECT_EQ(Event().getType(), "");
    EXPECT_EQ(EventStep(0).getType(), "vp::step");
    EXPECT_EQ(EventCollision(nullptr, nullptr, Vector()).getType(), "vp::collision");
    EXPECT_EQ(EventOut().getType(), "vp::out");
    EXPECT_EQ(EventKeyboard().getType(), "vp::keyboard");
    EXPECT_EQ(EventMouse().getType(), "vp::mouse");
    EXPECT_EQ(EventView("", 0, false).getType(), "vp::view");
    EXPECT_EQ(EventButton().getType(), "vp::button");
    // The power-up kind uses the short type vp::PU.
    EXPECT_EQ(EventPowerUp(1, 1, 0, 0, 0).getType(), "vp::PU");
}

TEST(Event, KindsCarryTheirFields)
{
    const EventView view("HP", -4, true);
    EXPECT_EQ(view.getTag(), "HP");
    EXPECT_EQ(view.getValue(), -4);
    EXPECT_TRUE(view.getDelta());

    const EventPowerUp powerUp(2.0f, 0.5f, 3, 10, 300);
    EXPECT_EQ(powerUp.getDamageMultiplier(), 2.0f);
    EXPECT_EQ(powerUp.getCooldownMultiplier(), 0.5f);
    EXPECT_EQ(powerUp.getSpells(), 3);
    EXPECT_EQ(powerUp.getHealth(), 10);
    EXPECT_EQ(powerUp.getDuration(), 300);

    int a = 0;
    int b = 0;
    // The test only stores and compares these pointers, so the addresses of two ints give two
    // distinct values.
    auto* first = reinterpret_cast<Object*>(&a);
    auto* second = reinterpret_cast<Object*>(&b);
    const EventCollision collision(first, second, Vector(1.5f, 2));
    EXPECT_EQ(collision.getObject1(), first);
    EXPECT_EQ(collision.getObject2(), second);
    EXPECT_EQ(collision.getPosition(), Vector(1.5f, 2));

    EXPECT_EQ(EventStep(7).getStepCount(), 7);
    // A default mouse event carries no button.
    EXPECT_EQ(EventMouse().getMouseButton(), MouseButton::Undefined);
}

TEST(Event, EnumerationValuesAreFixed)
{
    EXPECT_EQ(static_cast<int>(Key::Undefined), -1);
    EXPECT_EQ(static_cast<int>(Key::Space), 0);
    EXPECT_EQ(static_cast<int>(Key::Comma), 13);
    EXPECT_EQ(static_cast<int>(Key::LeftControl), 15);
    EXPECT_EQ(static_cast<int>(Key::F1), 19);
    EXPECT_EQ(static_cast<int>(Key::F12), 30);
    // The letters run from A at 31 to Z at 56, 26 consecutive values, and the function keys from
    // F1 at 19 to F12 at 30.
    EXPECT_EQ(static_cast<int>(Key::A), 31);
    EXPECT_EQ(static_cast<int>(Key::D), 34);
    EXPECT_EQ(static_cast<int>(Key::P), 46);
    EXPECT_EQ(static_cast<int>(Key::Q), 47);
    EXPECT_EQ(static_cast<int>(Key::S), 49);
    EXPECT_EQ(static_cast<int>(Key::W), 53);
    EXPECT_EQ(static_cast<int>(Key::Z), 56);
    EXPECT_EQ(static_cast<int>(Key::Num1), 57);
    EXPECT_EQ(static_cast<int>(Key::Num9), 65);
    // Num0 comes after Num9, not before Num1.
    EXPECT_EQ(static_cast<int>(Key::Num0), 66);
    EXPECT_EQ(static_cast<int>(KeyboardAction::Down), 2);
    EXPECT_EQ(static_cast<int>(MouseAction::Moved), 2);
    EXPECT_EQ(static_cast<int>(MouseButton::Middle), 2);
}
