/*
 * Tests for the recording reader, which takes text made of a header, one line of tokens per step
 * and an "end N" line, and hands the steps back one at a time. The helpers build sample steps and
 * render them with the writer's formatStep, so the reader is checked against what the writer
 * actually produces. Each test opens or parses a recording, then calls next until it returns
 * false. The tests cover a round trip through a real file, every truncated prefix, refused inputs
 * with their exact fault text, the limits on queued events, steps and file size, files that are
 * not plain, and the fuzz seeds.
 */
#include "InputRecordReader.h"

#include "InputRecordWriter.h"
#include "TempFolder.h"
#include "sourceFolder.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>
#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace
{
// The version 1 header. The cut test depends on its length: a prefix shorter than this is refused
// outright, while any longer prefix is read.
const std::string HEADER = "vesperine input recording\nversion 1\n";

// Two records compare field by field, the cells exactly
void expectSame(const InputRecord& got, const InputRecord& wanted)
{
    // A size mismatch stops the comparison here, so the loop below never indexes past the shorter
    // queue.
    ASSERT_EQ(got.queued.size(), wanted.queued.size());
    for (std::size_t i = 0; i < got.queued.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(got.queued[i].isKey, wanted.queued[i].isKey);
        // A key entry is compared only on its key fields and a mouse entry only on its mouse
        // fields; the fields of the other kind are left unchecked.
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
    // steps[0] stays empty, so it is written as a bare "-" line, and steps[3] holds nothing but a
    // pointer; between them they cover an empty line and a pointer-only line.
    std::vector<InputRecord> steps(4);
    steps[1].queueKey(Key::Space, KeyboardAction::Pressed);
    steps[1].queueKey(Key::Num0, KeyboardAction::Released);
    steps[1].heldKeys = {Key::Space, Key::A, Key::RightShift};
    // Values like 1/3 and 1e-7 are compared exactly in expectSame, so the text the writer prints
    // must carry enough digits to restore the same float bits.
    steps[2].queueMouse(MouseAction::Moved, MouseButton::Undefined, Vector(1.0f / 3.0f, 767.0f / 32.0f));
    steps[2].queueMouse(MouseAction::Clicked, MouseButton::Middle, Vector(-0.0833333358f, 1e-7f));
    steps[2].queueMouse(MouseAction::Clicked, MouseButton::Undefined, Vector(85.25f, -3.0f));
    steps[2].heldButtons = {MouseButton::Middle, MouseButton::Left};
    steps[2].pointer = Vector(2.0f / 3.0f, 99999.9f);
    steps[3].pointer = Vector(0.1f, 0);
    return steps;
}

// Gives the text a writer would leave in a file, without touching the disk; for the four sample
// steps it ends with "end 4".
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
    // next on a finished reader returns false and leaves its argument untouched, so the Q set here
    // must survive the call.
    InputRecord untouched;
    untouched.heldKeys = {Key::Q};
    EXPECT_FALSE(reader.next(untouched));
    EXPECT_EQ(untouched.heldKeys, std::vector<Key>{Key::Q});
}

TEST(InputRecordReader, AnEmptyRecordingHoldsNoSteps)
{
    InputRecordReader reader;
    // Only the header and "end 0" are given: a whole recording with no steps at all, which reads
    // as done at once.
    ASSERT_EQ(reader.parse(HEADER + "end 0\n"), 0) << reader.getFault();
    EXPECT_EQ(reader.getStepCount(), 0);
    EXPECT_TRUE(reader.isDone());
    InputRecord step;
    EXPECT_FALSE(reader.next(step));
}

// A recording cut anywhere (the program killed, the machine's power lost) reads up to its last
// whole step line; cut within its header it is refused, as it holds nothing
TEST(InputRecordReader, EveryCutShortCopyReadsUpToItsLastWholeStep)
{
    const std::vector<InputRecord> steps = sampleSteps();
    const std::string whole = recordingOf(steps);
    InputRecordReader reader;
    ASSERT_EQ(reader.parse(whole), 0);
    EXPECT_FALSE(reader.isCutShort());
    // Every length from 0 up to one byte short of the whole is tried; none of these prefixes
    // contains the final newline of the end line.
    for (std::size_t size = 0; size < whole.size(); ++size)
    {
        SCOPED_TRACE(size);
        const std::string cut = whole.substr(0, size);
        if (size < HEADER.size())
        {
            EXPECT_EQ(reader.parse(cut), -1);
            EXPECT_NE(reader.getFault(), "");
            EXPECT_EQ(reader.getStepCount(), 0) << "nothing of a refused recording is kept";
            continue;
        }
        ASSERT_EQ(reader.parse(cut), 0) << reader.getFault();
        // No prefix has a complete end line, so every accepted prefix reports itself as cut short.
        EXPECT_TRUE(reader.isCutShort());
        // Newlines after the header mark whole step lines, and a partial last line is dropped. For
        // example, a cut just after the second step's newline gives 2 steps. The cap of 4 covers
        // cuts that reach into the end line itself.
        const int wholeLines =
            static_cast<int>(std::count(cut.begin() + static_cast<long>(HEADER.size()), cut.end(), '\n'));
        const int expected = std::min(wholeLines, static_cast<int>(steps.size()));
        ASSERT_EQ(reader.getStepCount(), expected);
        for (int step = 0; step < expected; ++step)
        {
            InputRecord got;
            ASSERT_TRUE(reader.next(got));
            expectSame(got, steps[static_cast<std::size_t>(step)]);
        }
        InputRecord past;
        EXPECT_FALSE(reader.next(past));
    }
}

TEST(InputRecordReader, ABadFileIsRefusedWithItsFaultInAFewWords)
{
    // Two step lines, the first empty and the second holding one key, so the step-count cases
    // below are judged against 2 steps.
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
        {"a later version", "vesperine input recording\nversion 3\n-\nend 1\n",
         "is of version 3; this program reads versions 1 to 2"},
        {"version 0", "vesperine input recording\nversion 0\n-\nend 1\n",
         "is of version 0; this program reads versions 1 to 2"},
        {"version 2 without its program", "vesperine input recording\nversion 2\n-\nend 1\n",
         "line 3: no program line"},
        {"version 2 without its data", "vesperine input recording\nversion 2\nprogram vesperine 1.2.0\n-\nend 1\n",
         "line 4: no data line"},
        {"a program line of control characters",
         "vesperine input recording\nversion 2\nprogram \x1b[2J\ndata 0\n-\nend 1\n", "line 3: no program line"},
        {"a bad step after the version 2 header",
         "vesperine input recording\nversion 2\nprogram vesperine 1.2.0\ndata 0\nx\nend 1\n",
         "line 5: bad token \"x\""},
        {"an absurd version", "vesperine input recording\nversion 99999999999999\n", "has no version line"},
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
        {"a button held twice", HEADER + "b1 b0 b1\nend 1\n", "line 3: bad token \"b1\""},
        {"an unknown button", HEADER + "b3\nend 1\n", "line 3: bad token \"b3\""},
        {"a cell without y", HEADER + "m1\nend 1\n", "line 3: bad token \"m1\""},
        {"a cell out of range", HEADER + "a1e30,0\nend 1\n", "line 3: bad token \"a1e30,0\""},
        {"not a number", HEADER + "m1,nan\nend 1\n", "line 3: bad token \"m1,nan\""},
        {"a hexadecimal float", HEADER + "m0x10,1\nend 1\n", "line 3: bad token \"m0x10,1\""},
        {"two pointers", HEADER + "a1,1 a2,2\nend 1\n", "line 3: bad token \"a2,2\""},
    };
    // Each case gets a fresh reader, so no fault or step is carried over from the case before.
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

// The limits hold at their exact edges: as many as allowed is read, one more is refused
TEST(InputRecordReader, AStepHoldsAtMostTheQueuedEventsOfAnyTurnOfEachKind)
{
    // The first two tokens are a key press and a key release, then a move, then a click with
    // button 0 and one with button -1. Each kind is tested alone, filling a line with it.
    for (const char* token : {"p1", "r1", "m1,2", "c0,1,2", "c-1,1,2"})
    {
        SCOPED_TRACE(token);
        std::string line = token;
        // The loop starts at 1 because the line already holds one token, which brings the count to
        // exactly MAX_QUEUED. The held key, held button and pointer appended next do not count
        // against the limit.
        for (int i = 1; i < InputRecordReader::MAX_QUEUED; ++i)
            line += std::string(" ") + token;
        InputRecordReader reader;
        EXPECT_EQ(reader.parse(HEADER + line + " h1 b0 a1,1\nend 1\n"), 0) << reader.getFault();
        // One more token of the same kind is refused, and the fault quotes that token, not the
        // whole line.
        EXPECT_EQ(reader.parse(HEADER + line + " " + token + "\nend 1\n"), -1);
        EXPECT_EQ(reader.getFault(), std::string("line 3: bad token \"") + token + "\"");
    }
}

TEST(InputRecordReader, ARecordingHoldsAtMostTheLargestStepCount)
{
    std::string steps;
    // Each step is the two bytes "-\n"; the two spare bytes leave room for the extra step line
    // used below.
    steps.reserve(2U * InputRecordReader::MAX_STEPS + 2);
    for (int step = 0; step < InputRecordReader::MAX_STEPS; ++step)
        steps += "-\n";
    const std::string count = std::to_string(InputRecordReader::MAX_STEPS);
    InputRecordReader reader;
    ASSERT_EQ(reader.parse(HEADER + steps + "end " + count + "\n"), 0) << reader.getFault();
    EXPECT_EQ(reader.getStepCount(), InputRecordReader::MAX_STEPS);
    // The end count matches here, so only the step limit can be what refuses it.
    EXPECT_EQ(reader.parse(HEADER + steps + "-\nend " + std::to_string(InputRecordReader::MAX_STEPS + 1) + "\n"), -1);
    EXPECT_EQ(reader.getFault(), "holds more than " + count + " steps");
    // Without an end line the text would be read as cut short, yet the step limit still refuses it
    // with the same fault.
    EXPECT_EQ(reader.parse(HEADER + steps + "-\n"), -1) << "cut short, too";
    EXPECT_EQ(reader.getFault(), "holds more than " + count + " steps");
}

TEST(InputRecordReader, AMissingFileIsNamedByItsFault)
{
    const TempFolder folder;
    InputRecordReader reader;
    // The fault does not name the file; the part in parentheses is the system's own reason.
    EXPECT_EQ(reader.open("nowhere.vpr"), -1);
    EXPECT_EQ(reader.getFault(), "cannot be opened (No such file or directory)");
}

// A file of exactly the largest size is read; a byte more is refused after reading only that much
TEST(InputRecordReader, AFileOfTheLargestSizeIsReadAndAByteMoreIsRefused)
{
    const TempFolder folder;
    // Lines of 16 and 15 bytes, so many that the end line's count has seven digits
    const std::string longLine = "h31 h32 h33 h34\n";
    const std::string shortLine = "h31 h32 h33 h3\n";
    // body is the number of bytes left for step lines once the header and a seven-digit end line
    // are taken out.
    const std::size_t body = InputRecordReader::MAX_FILE_BYTES - HEADER.size() - std::string("end 1234567\n").size();
    // This rounds up to enough 16-byte lines to reach body. Each short line is one byte less, so
    // shortLines of them bring the total down to body exactly. For example, with body 62 this
    // gives 4 lines and 2 short ones, since 15+15+16+16 = 62.
    const std::size_t lines = (body + longLine.size() - 1) / longLine.size();
    const std::size_t shortLines = lines * longLine.size() - body;
    // The end line was sized for a seven-digit count, so the arithmetic above is valid only if the
    // count really has seven digits.
    ASSERT_EQ(std::to_string(lines).size(), 7U);
    std::string largest = HEADER;
    largest.reserve(InputRecordReader::MAX_FILE_BYTES + 1);
    for (std::size_t line = 0; line < lines; ++line)
        largest += line < shortLines ? shortLine : longLine;
    largest += "end " + std::to_string(lines) + "\n";
    ASSERT_EQ(largest.size(), InputRecordReader::MAX_FILE_BYTES);
    folder.write("largest.vpr", largest);
    InputRecordReader reader;
    ASSERT_EQ(reader.open("largest.vpr"), 0) << reader.getFault();
    EXPECT_EQ(reader.getStepCount(), static_cast<int>(lines));

    // One byte over the limit, which both open and parse must refuse with the same fault.
    folder.write("larger.vpr", largest + "\n");
    EXPECT_EQ(reader.open("larger.vpr"), -1);
    EXPECT_EQ(reader.getFault(), "is larger than 32 MiB");
    EXPECT_EQ(reader.parse(largest + "\n"), -1);
    EXPECT_EQ(reader.getFault(), "is larger than 32 MiB");
}

// Anything but a plain file is refused at once: a named pipe with no writer would hold the program
TEST(InputRecordReader, ANamedPipeOrAFolderIsRefusedWithoutWaiting)
{
    const TempFolder folder;
#ifdef _WIN32
    // Windows keeps its pipes outside the folders: a device stands for them
    const char* const notPlain = "NUL";
#else
    const char* const notPlain = "pipe.vpr";
    // The pipe is made with read and write rights for the owner only, and nothing ever writes to
    // it.
    ASSERT_EQ(mkfifo(notPlain, 0600), 0);
#endif
    InputRecordReader reader;
    EXPECT_EQ(reader.open(notPlain), -1);
    EXPECT_EQ(reader.getFault(), "is not a plain file");
    // "." is the current folder, which gets a fault of its own rather than the one for files that
    // are not plain.
    EXPECT_EQ(reader.open("."), -1);
    EXPECT_EQ(reader.getFault(), "is a folder");
}

TEST(InputRecordReader, ARefusedFileLeavesNothingOfTheOneBefore)
{
    InputRecordReader reader;
    ASSERT_EQ(reader.parse(recordingOf(sampleSteps())), 0);
    InputRecord step;
    ASSERT_TRUE(reader.next(step));
    // After a good parse and one step read, a refused parse clears both the step count and the
    // read position.
    EXPECT_EQ(reader.parse("junk"), -1);
    EXPECT_EQ(reader.getStepCount(), 0);
    EXPECT_EQ(reader.getStepsRead(), 0);
    EXPECT_FALSE(reader.next(step));
}

// The fuzzer's seeds, and any input it once crashed on, kept beside them
TEST(InputRecordReader, EveryFuzzSeedReadsAsItsNameSays)
{
    namespace fs = std::filesystem;
    // The seeds are read from the source tree, not the temporary folder.
    const fs::path seeds = fs::path(sourceFolder()) / "tests" / "fuzz" / "recordings";
    // Files in the folder but not listed here are still opened and read through, to show they come
    // to an end, but their results are not checked.
    const std::map<std::string, int> expected = {
        {"empty.vpr", 0}, {"idle.vpr", 0}, {"keys-and-mouse.vpr", 0}, {"truncated.vpr", 0}, {"version-2.vpr", -1},
    };
    int checked = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(seeds))
    {
        const std::string name = entry.path().filename().string();
        SCOPED_TRACE(name);
        InputRecordReader reader;
        const int result = reader.open(entry.path().string());
        InputRecord step;
        // The reader is drained even when open has refused the file, when next must return false
        // at once.
        while (reader.next(step))
            ;
        const auto known = expected.find(name);
        if (known != expected.end())
        {
            EXPECT_EQ(result, known->second) << reader.getFault();
            ++checked;
        }
    }
    // Counting the matches fails the test if any listed seed is missing from the folder.
    EXPECT_EQ(checked, static_cast<int>(expected.size()));
}
