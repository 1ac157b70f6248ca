/*
 * Tests Animation's playback over a Sprite. Each draw advances a slowdown count, and when the
 * count reaches the sprite's slowdown the index moves to the next frame, wrapping after the last
 * one. A missing sprite fails the draw, and a negative count freezes playback. getBox centres the
 * sprite's size on the position. The last test loads a sprite through the resource manager and
 * checks that an Object's setSprite keeps the animation's index and count.
 */
#include "Animation.h"

#include "Object.h"
#include "ResourceManager.h"
#include "Sprite.h"
#include "TempFolder.h"
#include "WorldFixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{
// A sprite of `frameCount` one-cell frames "0", "1", ... with the given slowdown
void fill(Sprite& sprite, int frameCount, int slowdown)
{
    // Each frame's text is its own index, so the frames can be told apart; width, height and
    // slowdown are set once for the whole sprite.
    for (int i = 0; i < frameCount; ++i)
        sprite.pushFrame(Frame(1, 1, std::to_string(i)));
    sprite.setWidth(1);
    sprite.setHeight(1);
    sprite.setSlowdown(slowdown);
}

// The frame index each of `draws` successive draws shows
std::vector<int> shownIndices(Animation& animation, int draws)
{
    std::vector<int> shown;
    for (int i = 0; i < draws; ++i)
    {
        // The index is recorded before each draw, so the first entry is the starting index and
        // each later one shows the effect of one more draw.
        shown.push_back(animation.getIndex());
        animation.draw(Vector(5, 5));
    }
    return shown;
}

void expectBox(const Box& box, float x, float y, float horizontal, float vertical)
{
    EXPECT_FLOAT_EQ(box.getCorner().getX(), x);
    EXPECT_FLOAT_EQ(box.getCorner().getY(), y);
    EXPECT_FLOAT_EQ(box.getHorizontal(), horizontal);
    EXPECT_FLOAT_EQ(box.getVertical(), vertical);
}
} // namespace

TEST(Animation, NewAnimationShowsNothing)
{
    Animation animation;
    EXPECT_EQ(animation.getSprite(), nullptr);
    EXPECT_EQ(animation.getIndex(), 0);
    EXPECT_EQ(animation.getSlowdownCount(), 0);
    EXPECT_EQ(animation.draw(Vector(5, 5)), -1);
    EXPECT_EQ(animation.getIndex(), 0) << "drawing without a sprite does not advance";
    EXPECT_EQ(animation.getSlowdownCount(), 0);
}

TEST(Animation, EachFrameShowsForSlowdownDraws)
{
    struct Case
    {
        int frameCount;
        int slowdown;
        std::vector<int> shown;
    };
    // For example, with 3 frames and slowdown 2, frame 0 shows for two draws, then frame 1 for
    // two, then frame 2 for two, and the seventh draw is back at 0.
    const Case cases[] = {
        {2, 4, {0, 0, 0, 0, 1, 1, 1, 1, 0}}, // four draws per frame
        {2, 0, {0, 1, 0, 1}},                // 0 behaves like 1
        {2, 1, {0, 1, 0, 1}},                // a new frame every draw
        {2, -3, {0, 1, 0, 1}},               // below 0 too
        {3, 2, {0, 0, 1, 1, 2, 2, 0, 0}},    // wraps after the last frame
        {1, 0, {0, 0, 0}},                   // a single frame always shows frame 0
        {1, 5, {0, 0, 0, 0, 0, 0, 0}},       // whatever the slowdown
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.frameCount << " frames, slowdown " << c.slowdown);
        Sprite sprite(c.frameCount);
        fill(sprite, c.frameCount, c.slowdown);
        Animation animation;
        animation.setSprite(&sprite);
        EXPECT_EQ(shownIndices(animation, static_cast<int>(c.shown.size())), c.shown);
    }
}

TEST(Animation, DrawReportsSuccessWithASprite)
{
    Sprite sprite(2);
    fill(sprite, 2, 0);
    Animation animation;
    animation.setSprite(&sprite);
    EXPECT_EQ(animation.draw(Vector(5, 5)), 0);
    animation.setIndex(7);
    EXPECT_EQ(animation.draw(Vector(5, 5)), 0) << "an index out of range draws nothing, but the draw succeeds";
}

TEST(Animation, NegativeCountFreezesFrameAndCount)
{
    Sprite sprite(3);
    fill(sprite, 3, 0);
    for (int frozen : {-1, -5})
    {
        SCOPED_TRACE(frozen);
        Animation animation;
        animation.setSprite(&sprite);
        animation.setIndex(1);
        // With any negative count, ten draws leave the index at 1 and the count where it was set.
        animation.setSlowdownCount(frozen);
        EXPECT_EQ(shownIndices(animation, 10), std::vector<int>(10, 1));
        EXPECT_EQ(animation.getSlowdownCount(), frozen);
    }
}

TEST(Animation, ChangingTheSpriteKeepsIndexAndCount)
{
    Sprite four(4);
    fill(four, 4, 4);
    Sprite two(2);
    fill(two, 2, 4);

    Animation animation;
    animation.setSprite(&four);
    animation.setIndex(3);
    animation.setSlowdownCount(2);
    // Swapping the sprite resets nothing: index 3 and count 2 stay. With slowdown 4, two draws
    // bring the count to 4, and the index then moves on and wraps to 0.
    animation.setSprite(&two);
    EXPECT_EQ(animation.getSprite(), &two);
    EXPECT_EQ(animation.getIndex(), 3);
    EXPECT_EQ(animation.getSlowdownCount(), 2);

    // Index 3 is beyond the new sprite: it shows nothing until its turn ends, then wraps to 0
    EXPECT_EQ(shownIndices(animation, 3), (std::vector<int>{3, 3, 0}));
}

TEST(Animation, BoxIsThePictureCentredOnThePosition)
{
    Animation animation;
    // With no sprite, the box is centred on the origin at a fixed 0.99 by 0.99.
    expectBox(animation.getBox(), -0.5f, -0.5f, 0.99f, 0.99f);

    struct Case
    {
        int width;
        int height;
        float x;
        float y;
    };
    // The corner is minus half the sprite's size: 3 by 2 gives (-1.5, -1.0), and 0 by 0 gives the
    // origin.
    const Case cases[] = {
        {3, 2, -1.5f, -1.0f}, {1, 1, -0.5f, -0.5f}, {4, 1, -2.0f, -0.5f}, {9, 5, -4.5f, -2.5f}, {0, 0, 0.0f, 0.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        Sprite sprite(1);
        sprite.setWidth(c.width);
        sprite.setHeight(c.height);
        animation.setSprite(&sprite);
        expectBox(animation.getBox(), c.x, c.y, static_cast<float>(c.width), static_cast<float>(c.height));
    }
}

using AnimationOnObject = WorldFixture;

TEST_F(AnimationOnObject, SetSpriteTakesTheSpriteBoxAndKeepsPlayback)
{
    TempFolder folder;
    // This is a two-frame sprite of 3 by 2 cells, and each frame's rows are followed by an end
    // line.
    folder.write("wide.txt", "<HEADER>\nframes 2\nwidth 3\nheight 2\n</HEADER>\n<BODY>\nabc\ndef\nend\nghi\njkl\nend\n"
                             "</BODY>\n");
    ResourceManager& resources = ResourceManager::getInstance();
    ASSERT_EQ(resources.loadSprite("wide.txt", "AnimationWide"), 0);

    auto* o = new Object;
    Animation playback;
    playback.setIndex(1);
    playback.setSlowdownCount(3);
    o->setAnimation(playback);
    // setSprite takes the loaded sprite but keeps index 1 and count 3 from the animation set
    // before. The object's box becomes the sprite's 3 by 2, centred on the object's position.
    EXPECT_EQ(o->setSprite("AnimationWide"), 0);
    EXPECT_EQ(o->getAnimation().getSprite(), resources.getSprite("AnimationWide"));
    EXPECT_EQ(o->getAnimation().getIndex(), 1);
    EXPECT_EQ(o->getAnimation().getSlowdownCount(), 3);
    expectBox(o->getBox(), -1.5f, -1.0f, 3.0f, 2.0f);

    // Unloading removes the label from the shared resource manager, so later tests do not find it.
    EXPECT_EQ(resources.unloadSprite("AnimationWide"), 0);
}
