/*
 * Tests for Sprite. A sprite is built with a frame capacity and starts with no frames and default
 * settings. pushFrame stores frames up to that capacity. getFrame hands back copies by index and
 * an empty frame for any index outside the stored frames. draw refuses any index outside the
 * stored frames. Each call returns 0 when it succeeds and -1 when it refuses.
 */
#include "Sprite.h"

#include <gtest/gtest.h>

TEST(Sprite, NewSpriteIsEmptyAndWhite)
{
    // The capacity passed here sets none of width, height or frame count, which all start at zero.
    const Sprite sprite(4);
    EXPECT_EQ(sprite.getWidth(), 0);
    EXPECT_EQ(sprite.getHeight(), 0);
    EXPECT_EQ(sprite.getFrameCount(), 0);
    EXPECT_EQ(sprite.getColor(), Color::White);
    EXPECT_EQ(sprite.getLabel(), "");
}

TEST(Sprite, KeepsItsSettings)
{
    Sprite sprite(1);
    sprite.setWidth(3);
    sprite.setHeight(2);
    sprite.setColor(Color::Magenta);
    sprite.setSlowdown(7);
    sprite.setLabel("Boss");
    EXPECT_EQ(sprite.getWidth(), 3);
    EXPECT_EQ(sprite.getHeight(), 2);
    EXPECT_EQ(sprite.getColor(), Color::Magenta);
    EXPECT_EQ(sprite.getSlowdown(), 7);
    EXPECT_EQ(sprite.getLabel(), "Boss");
}

TEST(Sprite, PushFrameRefusesBeyondCapacity)
{
    Sprite sprite(2);
    EXPECT_EQ(sprite.pushFrame(Frame(1, 1, "a")), 0);
    EXPECT_EQ(sprite.pushFrame(Frame(1, 1, "b")), 0);
    // The third push finds the capacity of 2 used up, returns -1 and leaves the two stored frames
    // unchanged.
    EXPECT_EQ(sprite.pushFrame(Frame(1, 1, "c")), -1);
    EXPECT_EQ(sprite.getFrameCount(), 2);
    EXPECT_EQ(sprite.getFrame(0).getText(), "a");
    EXPECT_EQ(sprite.getFrame(1).getText(), "b");
}

TEST(Sprite, SpriteWithoutCapacityTakesNoFrame)
{
    // A zero and a negative capacity both leave no room, so even the first push is refused.
    for (int capacity : {0, -3})
    {
        SCOPED_TRACE(capacity);
        Sprite sprite(capacity);
        EXPECT_EQ(sprite.pushFrame(Frame(1, 1, "a")), -1);
        EXPECT_EQ(sprite.getFrameCount(), 0);
    }
}

TEST(Sprite, GetFrameCopiesInRangeAndIsEmptyOutside)
{
    Sprite sprite(3);
    sprite.pushFrame(Frame(2, 1, "ab"));
    sprite.pushFrame(Frame(2, 1, "cd"));

    Frame copy = sprite.getFrame(1);
    EXPECT_EQ(copy.getWidth(), 2);
    EXPECT_EQ(copy.getHeight(), 1);
    EXPECT_EQ(copy.getText(), "cd");
    copy.setText("zz");
    EXPECT_EQ(sprite.getFrame(1).getText(), "cd") << "a fetched frame is a copy";

    // Index 2 is an unused slot of the capacity: still out of range
    for (int index : {-1, 2, 3, 1000})
    {
        SCOPED_TRACE(index);
        const Frame frame = sprite.getFrame(index);
        EXPECT_EQ(frame.getWidth(), 0);
        EXPECT_EQ(frame.getHeight(), 0);
        EXPECT_EQ(frame.getText(), "");
    }
}

TEST(Sprite, DrawRefusesIndicesOutOfRange)
{
    Sprite sprite(3);
    sprite.pushFrame(Frame(1, 1, "a"));
    sprite.pushFrame(Frame(1, 1, "b"));
    EXPECT_EQ(sprite.draw(0, Vector(5, 5)), 0);
    EXPECT_EQ(sprite.draw(1, Vector(5, 5)), 0);
    EXPECT_EQ(sprite.draw(-1, Vector(5, 5)), -1);
    // getFrameCount() is 2 here, one past the last stored index, so it is rejected like -1.
    EXPECT_EQ(sprite.draw(sprite.getFrameCount(), Vector(5, 5)), -1);
    EXPECT_EQ(Sprite(2).draw(0, Vector(5, 5)), -1) << "a sprite without frames draws nothing";
}

TEST(Sprite, DrawOfAnEmptyFrameInRangeSucceeds)
{
    // A sprite file with fewer frames than it declares holds empty ones
    Sprite sprite(1);
    // The frame declares width 3 but holds no text; drawing it still counts as success because the
    // index is in range.
    sprite.pushFrame(Frame(3, 1, ""));
    EXPECT_EQ(sprite.draw(0, Vector(5, 5)), 0);
}
