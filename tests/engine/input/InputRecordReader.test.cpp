#include "InputRecordReader.h"

#include "InputRecordWriter.h"
#include "TempFolder.h"
#include "sourceFolder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace
{
const std::string HEADER = "vesperine input recording\nversion 1\n";

// Two records compare field by field, the cells exactly
void expectSame(const InputRecord& got, const InputRecord& wanted)
{
    ASSERT_EQ(got.queued.size(), wanted.queued.size());
    for (std::size_t i = 0; i < got.queued.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(got.queued[i].isKey, wanted.queued[i].isKey);
        if (wanted.queued[i].isKey)
        {
            EXPECT_EQ(got.queued[i].key, wanted.queued[i].key);
            EXPECT_EQ(got.queued[i].keyboardAction, wanted.queued[i].keyboardAction);
            continue;
        }
        EXPECT_EQ(got.queued[i].mouseAction, wanted.queued[i].mouseAction);
        EXPECT_EQ(got.queued[i].mouseButton, wanted.queued[i].mouseButton);
        EXPECT_EQ(got.queued[i].onScreen.getX(), wanted.queued[i].onScreen.getX());
        EXPECT_EQ(got.queued[i].onScreen.getY(), wanted.queued[i].onScreen.getY());
    }
    EXPECT_EQ(got.heldKeys, wanted.heldKeys);
    EXPECT_EQ(got.heldButtons, wanted.heldButtons);
    EXPECT_EQ(got.pointer.getX(), wanted.pointer.getX());
    EXPECT_EQ(got.pointer.getY(), wanted.pointer.getY());
}

// Steps with every kind of token, and cells no short decimal writes exactly
std::vector<InputRecord> sampleSteps()
{
    std::vector<InputRecord> steps(4);
    steps[1].queueKey(Key::Space, KeyboardAction::Pressed);
    steps[1].queueKey(Key::Num0, KeyboardAction::Released);
    steps[1].heldKeys = {Key::Space, Key::A, Key::RightShift};
    steps[2].queueMouse(MouseAction::Moved, MouseButton::Undefined, Vector(1.0f / 3.0f, 767.0f / 32.0f));
    steps[2].queueMouse(MouseAction::Clicked, MouseButton::Middle, Vector(-0.0833333358f, 1e-7f));
    steps[2].queueMouse(MouseAction::Clicked, MouseButton::Undefined, Vector(85.25f, -3.0f));
    steps[2].heldButtons = {MouseButton::Middle, MouseButton::Left};
    steps[2].pointer = Vector(2.0f / 3.0f, 99999.9f);
    steps[3].pointer = Vector(0.1f, 0);
    return steps;
}

std::string recordingOf(const std::vector<InputRecord>& steps)
{
    std::string text = HEADER;
    for (const InputRecord& step : steps)
        text += InputRecordWriter::formatStep(step) + "\n";
    return text + "end " + std::to_string(steps.size()) + "\n";
}
} // namespace

TEST(InputRecordReader, ReadsBackExactlyWhatTheWriterWrote)
{
    const TempFolder folder;
    const std::vector<InputRecord> steps = sampleSteps();
    InputRecordWriter writer;
    ASSERT_EQ(writer.open("sample.vpr"), 0);
    for (const InputRecord& step : steps)
        writer.write(step);
    ASSERT_EQ(writer.close(), 0);

    InputRecordReader reader;
    ASSERT_EQ(reader.open("sample.vpr"), 0) << reader.getFault();
    EXPECT_EQ(reader.getFault(), "");
    ASSERT_EQ(reader.getStepCount(), 4);
    for (const InputRecord& wanted : steps)
    {
        SCOPED_TRACE(reader.getStepsRead());
        EXPECT_FALSE(reader.isDone());
        InputRecord got;
        ASSERT_TRUE(reader.next(got));
        expectSame(got, wanted);
    }
    EXPECT_TRUE(reader.isDone());
    EXPECT_EQ(reader.getStepsRead(), 4);
    InputRecord untouched;
    untouched.heldKeys = {Key::Q};
    EXPECT_FALSE(reader.next(untouched));
    EXPECT_EQ(untouched.heldKeys, std::vector<Key>{Key::Q});
}

TEST(InputRecordReader, AnEmptyRecordingHoldsNoSteps)
{
    InputRecordReader reader;
    ASSERT_EQ(reader.parse(HEADER + "end 0\n"), 0) << reader.getFault();
    EXPECT_EQ(reader.getStepCount(), 0);
    EXPECT_TRUE(reader.isDone());
    InputRecord step;
    EXPECT_FALSE(reader.next(step));
}

TEST(InputRecordReader, EveryCutShortCopyIsRefusedAsTruncated)
{
    const std::string whole = recordingOf(sampleSteps());
    InputRecordReader reader;
    ASSERT_EQ(reader.parse(whole), 0);
    for (std::size_t size = 0; size < whole.size(); ++size)
    {
        SCOPED_TRACE(size);
        EXPECT_EQ(reader.parse(whole.substr(0, size)), -1);
        EXPECT_NE(reader.getFault(), "");
        EXPECT_EQ(reader.getStepCount(), 0) << "nothing of a refused recording is kept";
    }
}

TEST(InputRecordReader, ABadFileIsRefusedWithItsFaultInAFewWords)
{
    const std::string steps = "-\nh53\n";
    const struct
    {
        const char* what;
        std::string contents;
        const char* fault;
    } cases[] = {
        {"empty", "", "is not an input recording"},
        {"another kind of file", "P3\n2 2\n", "is not an input recording"},
        {"binary junk", std::string("\x89PNG\r\n\x1a\n\0\0", 10), "is not an input recording"},
        {"no version", "vesperine input recording\n-\nend 1\n", "has no version line"},
        {"a later version", "vesperine input recording\nversion 2\n-\nend 1\n",
         "is of version 2; this program reads version 1"},
        {"an absurd version", "vesperine input recording\nversion 99999999999999\n", "has no version line"},
        {"truncated between steps", HEADER + steps, "is truncated after 2 steps (no end line)"},
        {"truncated in a step", HEADER + "-\nh5", "is truncated in step 2 (no end line)"},
        {"truncated in the end line", HEADER + steps + "end 2", "is truncated in its end line"},
        {"too few steps declared", HEADER + steps + "end 1\n", "declares 1 steps but holds 2"},
        {"absurd step count", HEADER + steps + "end 999999999\n", "declares 999999999 steps but holds 2"},
        {"an endless step count", HEADER + steps + "end 99999999999999999999\n", "line 5: a bad end line"},
        {"more after the end", HEADER + steps + "end 2\n-\n", "holds more after its end line"},
        {"an empty step line", HEADER + "\nend 1\n", "line 3: an empty step line"},
        {"an unknown token", HEADER + "-\nx1\nend 2\n", "line 4: bad token \"x1\""},
        {"two spaces", HEADER + "h1  h2\nend 1\n", "line 3: bad token \"\""},
        {"a carriage return", HEADER + "h1\r\nend 1\n", "line 3: bad token \"h1?\""},
        {"key 14 is no key", HEADER + "p14\nend 1\n", "line 3: bad token \"p14\""},
        {"an absurd key", HEADER + "h99999\nend 1\n", "line 3: bad token \"h99999\""},
        {"a negative key", HEADER + "r-1\nend 1\n", "line 3: bad token \"r-1\""},
        {"a key held twice", HEADER + "h1 h1\nend 1\n", "line 3: bad token \"h1\""},
        {"an unknown button", HEADER + "b3\nend 1\n", "line 3: bad token \"b3\""},
        {"a cell without y", HEADER + "m1\nend 1\n", "line 3: bad token \"m1\""},
        {"a cell out of range", HEADER + "a1e30,0\nend 1\n", "line 3: bad token \"a1e30,0\""},
        {"not a number", HEADER + "m1,nan\nend 1\n", "line 3: bad token \"m1,nan\""},
        {"a hexadecimal float", HEADER + "m0x10,1\nend 1\n", "line 3: bad token \"m0x10,1\""},
        {"two pointers", HEADER + "a1,1 a2,2\nend 1\n", "line 3: bad token \"a2,2\""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        InputRecordReader reader;
        EXPECT_EQ(reader.parse(c.contents), -1);
        EXPECT_EQ(reader.getFault(), c.fault);
        InputRecord step;
        EXPECT_FALSE(reader.next(step));
    }
}

TEST(InputRecordReader, AStepWithMoreQueuedEventsThanAnyTurnGetsIsRefused)
{
    std::string line = "p1";
    for (int i = 1; i < InputRecordReader::MAX_QUEUED; ++i)
        line += " r1";
    InputRecordReader reader;
    EXPECT_EQ(reader.parse(HEADER + line + "\nend 1\n"), 0) << reader.getFault();
    EXPECT_EQ(reader.parse(HEADER + line + " p1\nend 1\n"), -1);
    EXPECT_EQ(reader.getFault(), "line 3: bad token \"p1\"");
}

TEST(InputRecordReader, AMissingFileIsNamedByItsFault)
{
    const TempFolder folder;
    InputRecordReader reader;
    EXPECT_EQ(reader.open("nowhere.vpr"), -1);
    EXPECT_EQ(reader.getFault(), "cannot be opened (No such file or directory)");
    EXPECT_EQ(reader.open("."), -1) << "a folder";
    EXPECT_NE(reader.getFault(), "");
}

TEST(InputRecordReader, AFileLargerThanTheLimitIsRefusedAfterReadingOnlyThatMuch)
{
    const TempFolder folder;
    std::string huge = HEADER;
    huge.resize(InputRecordReader::MAX_FILE_BYTES + 1, '-');
    folder.write("huge.vpr", huge);
    InputRecordReader reader;
    EXPECT_EQ(reader.open("huge.vpr"), -1);
    EXPECT_EQ(reader.getFault(), "is larger than 32 MiB");
}

TEST(InputRecordReader, ARefusedFileLeavesNothingOfTheOneBefore)
{
    InputRecordReader reader;
    ASSERT_EQ(reader.parse(recordingOf(sampleSteps())), 0);
    InputRecord step;
    ASSERT_TRUE(reader.next(step));
    EXPECT_EQ(reader.parse("junk"), -1);
    EXPECT_EQ(reader.getStepCount(), 0);
    EXPECT_EQ(reader.getStepsRead(), 0);
    EXPECT_FALSE(reader.next(step));
}

// The fuzzer's seeds, and any input it once crashed on, kept beside them
TEST(InputRecordReader, EveryFuzzSeedReadsAsItsNameSays)
{
    namespace fs = std::filesystem;
    const fs::path seeds = fs::path(sourceFolder()) / "tests" / "fuzz" / "recordings";
    const std::map<std::string, int> expected = {
        {"empty.vpr", 0}, {"idle.vpr", 0}, {"keys-and-mouse.vpr", 0}, {"truncated.vpr", -1}, {"version-2.vpr", -1},
    };
    int checked = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(seeds))
    {
        const std::string name = entry.path().filename().string();
        SCOPED_TRACE(name);
        InputRecordReader reader;
        const int result = reader.open(entry.path().string());
        InputRecord step;
        while (reader.next(step))
            ;
        const auto known = expected.find(name);
        if (known != expected.end())
        {
            EXPECT_EQ(result, known->second) << reader.getFault();
            ++checked;
        }
    }
    EXPECT_EQ(checked, static_cast<int>(expected.size()));
}
