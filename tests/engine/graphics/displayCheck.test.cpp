/*
 * Tests drawsInFullColour against described GL visuals. Each case starts from one visual that
 * passes (OpenGL, RGBA, double-buffered, 8 bits per channel) and changes only the listed fields,
 * so a rejection points at that single shortfall.
 */
#include "displayCheck.h"

#include <gtest/gtest.h>

namespace
{
// A visual the window draws on, and each way one falls short of it
struct VisualCase
{
    // The label printed when a case fails, and the result drawsInFullColour is expected to give.
    const char* what;
    GlVisual visual;
    bool takes;
};

GlVisual fullColour()
{
    GlVisual visual;
    visual.usesGl = true;
    visual.rgba = true;
    visual.doubleBuffered = true;
    visual.redBits = 8;
    visual.greenBits = 8;
    visual.blueBits = 8;
    return visual;
}

// The lambda edits a copy of the passing visual, so any field it does not touch keeps its passing
// value.
template <typename Change> GlVisual fullColourBut(Change change)
{
    GlVisual visual = fullColour();
    change(visual);
    return visual;
}
} // namespace

TEST(DisplayCheck, TakesOnlyDoubleBufferedRgbaVisualsOfEightBitsOrMoreEachColour)
{
    // The threshold is 8 bits on each channel: 10 passes, while 7 on any one channel fails, and so
    // does 5-6-5. A value-initialised GlVisual{} fails too.
    const VisualCase cases[] = {
        {"8 bits each, double-buffered", fullColour(), true},
        {"10 bits each", fullColourBut([](GlVisual& v) { v.redBits = v.greenBits = v.blueBits = 10; }), true},
        {"single-buffered", fullColourBut([](GlVisual& v) { v.doubleBuffered = false; }), false},
        {"no OpenGL", fullColourBut([](GlVisual& v) { v.usesGl = false; }), false},
        {"colour index", fullColourBut([](GlVisual& v) { v.rgba = false; }), false},
        {"7 bits of red", fullColourBut([](GlVisual& v) { v.redBits = 7; }), false},
        {"7 bits of green", fullColourBut([](GlVisual& v) { v.greenBits = 7; }), false},
        {"7 bits of blue", fullColourBut([](GlVisual& v) { v.blueBits = 7; }), false},
        {"16-bit colour (5, 6, 5)", fullColourBut([](GlVisual& v) { v.redBits = 5, v.greenBits = 6, v.blueBits = 5; }),
         false},
        {"nothing known", GlVisual{}, false},
    };
    for (const VisualCase& visualCase : cases)
        EXPECT_EQ(drawsInFullColour(visualCase.visual), visualCase.takes) << visualCase.what;
}
