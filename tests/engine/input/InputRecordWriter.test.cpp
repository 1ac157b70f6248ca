#include "InputRecordWriter.h"

#include "InputRecordReader.h"
#include "TempFolder.h"

#include <gtest/gtest.h>
#include <string>

namespace
{
InputRecord keysAndClick()
{
    InputRecord input;
    input.queueKey(Key::P, KeyboardAction::Pressed);
    input.queueMouse(MouseAction::Moved, MouseButton::Undefined, Vector(10.5f, 2.25f));
    input.queueMouse(MouseAction::Clicked, MouseButton::Right, Vector(10.5f, 2.25f));
    input.queueKey(Key::P, KeyboardAction::Released);
    input.heldKeys = {Key::W, Key::Num0};
    input.heldButtons = {MouseButton::Right};
    input.pointer = Vector(10.5f, 2.25f);
    return input;
}
} // namespace

TEST(InputRecordWriter, WritesTheHeaderALinePerStepAndTheEndLine)
{
    const TempFolder folder;
    InputRecordWriter writer;
    ASSERT_EQ(writer.open("steps.vpr"), 0);
    writer.write(InputRecord());
    writer.write(keysAndClick());
    writer.write(InputRecord());
    EXPECT_EQ(writer.getStepCount(), 3);
    ASSERT_EQ(writer.close(), 0);

    EXPECT_EQ(TempFolder::read("steps.vpr"), "vesperine input recording\n"
                                             "version 1\n"
                                             "-\n"
                                             "p46 m10.5,2.25 c1,10.5,2.25 r46 h53 h66 b1 a10.5,2.25\n"
                                             "-\n"
                                             "end 3\n");
}

TEST(InputRecordWriter, NothingIsWrittenUntilTheBufferFillsOrTheFileCloses)
{
    const TempFolder folder;
    InputRecordWriter writer;
    ASSERT_EQ(writer.open("buffered.vpr"), 0);
    for (int step = 0; step < 100; ++step)
        writer.write(keysAndClick());
    EXPECT_EQ(TempFolder::read("buffered.vpr"), "") << "a hundred steps stay in the buffer";
    ASSERT_EQ(writer.close(), 0);
    EXPECT_GT(TempFolder::read("buffered.vpr").size(), 100 * 40U);
}

TEST(InputRecordWriter, ALongRecordingGoesOutInPiecesAndReadsBackWhole)
{
    const TempFolder folder;
    constexpr int STEPS = 20000;
    {
        InputRecordWriter writer;
        ASSERT_EQ(writer.open("long.vpr"), 0);
        for (int step = 0; step < STEPS; ++step)
            writer.write(step % 7 == 0 ? keysAndClick() : InputRecord());
        EXPECT_GT(TempFolder::read("long.vpr").size(), InputRecordWriter::BUFFER_BYTES / 2);
        // The destructor closes the file and writes the end line
    }
    InputRecordReader reader;
    ASSERT_EQ(reader.open("long.vpr"), 0) << reader.getFault();
    EXPECT_EQ(reader.getStepCount(), STEPS);
}

TEST(InputRecordWriter, AFileThatCannotBeCreatedIsRefused)
{
    const TempFolder folder;
    InputRecordWriter writer;
    EXPECT_EQ(writer.open("no-such-folder/steps.vpr"), -1);
    EXPECT_FALSE(writer.isOpen());
    writer.write(keysAndClick());
    EXPECT_EQ(writer.close(), -1);
}

TEST(InputRecordWriter, AFullDiskMakesCloseFail)
{
    InputRecordWriter writer;
    ASSERT_EQ(writer.open("/dev/full"), 0);
    writer.write(keysAndClick());
    EXPECT_EQ(writer.close(), -1);
}
