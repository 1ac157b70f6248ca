#include "Frame.h"

#include <gtest/gtest.h>
#include <string>

TEST(Frame, DefaultFrameIsEmpty)
{
    const Frame frame;
    EXPECT_EQ(frame.getWidth(), 0);
    EXPECT_EQ(frame.getHeight(), 0);
    EXPECT_EQ(frame.getText(), "");
}

TEST(Frame, KeepsWhatItIsGiven)
{
    Frame frame(3, 2, "abcdef");
    EXPECT_EQ(frame.getWidth(), 3);
    EXPECT_EQ(frame.getHeight(), 2);
    EXPECT_EQ(frame.getText(), "abcdef");

    frame.setWidth(2);
    frame.setHeight(3);
    frame.setText("uvwxyz");
    EXPECT_EQ(frame.getWidth(), 2);
    EXPECT_EQ(frame.getHeight(), 3);
    EXPECT_EQ(frame.getText(), "uvwxyz");
}

// Drawing works out the cells and hands them to the display; without a window the display
// draws nothing, and the frame's own result still tells empty text from the rest.
TEST(Frame, DrawFailsOnlyForEmptyText)
{
    struct Case
    {
        int width;
        int height;
        std::string text;
        int expected;
    };
    const Case cases[] = {
        {3, 2, "abcdef", 0}, // full frame
        {1, 1, "x", 0},      // one cell
        {0, 1, "abc", 0},    // zero width draws nothing
        {3, 0, "abc", 0},    // zero height draws nothing
        {3, 2, "ab", 0},     // shorter than width x height: the characters it has
        {-2, -1, "abc", 0},  // negative sizes draw nothing
        {3, 1, "", -1},      // nothing to draw
        {0, 0, "", -1},      // the empty frame
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " \"" << c.text << "\"");
        const Frame frame(c.width, c.height, c.text);
        EXPECT_EQ(frame.draw(Vector(10, 5), Color::White), c.expected);
        EXPECT_EQ(frame.draw(Vector(10, 5), Color::Undefined), c.expected);
    }
}
