/*
 * Tests the resource manager's sprite, sound and music tables, and the sprite reader behind them,
 * against a single process-wide manager. The ResourceTest fixture sends every table load through
 * wrappers that record the label, and TearDown unloads each recorded label, so no test leaves
 * records behind for the next. spriteFrom skips the tables: it reads text through SpriteReader and
 * keeps the sprite alive in the fixture. Files are written into a TempFolder, and the tests open
 * them by bare relative names. The later tests cover names that are not regular files, which must
 * load without waiting, and the problem reports and callback that each load produces.
 */
#include "ResourceManager.h"

#include "AudioFiles.h"
#include "NotAFile.h"
#include "Sprite.h"
#include "SpriteFiles.h"
#include "SpriteReader.h"
#include "TempFolder.h"
#include "sfmlCompat.h"
#include "sourceFolder.h"

#include <SFML/Audio.hpp>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <sstream>
#include <streambuf>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace
{
// Loads through the one manager and unloads every label it used afterwards, so each test
// starts and ends with empty tables.
class ResourceTest : public ::testing::Test
{
protected:
    // Each label is unloaded repeatedly until unload reports failure. Duplicate labels are
    // accepted, and the first one wins, so one label can hold several records. A single call would
    // leave the later duplicates in the singleton for the next test.
    void TearDown() override
    {
        for (const std::string& label : spriteLabels)
            while (resources.unloadSprite(label) == 0)
                ;
        // Sounds and musics sit in separate tables, so each label set is emptied from its own
        // table only. A test may use one label, such as "wav", in both tables.
        for (const std::string& label : soundLabels)
            while (resources.unloadSound(label) == 0)
                ;
        for (const std::string& label : musicLabels)
            while (resources.unloadMusic(label) == 0)
                ;
    }

    // The label is recorded before the load runs, so a refused load is cleaned up too. For a
    // refused load the unload loop simply gets -1 on its first call.
    int loadSprite(const std::string& filename, const std::string& label)
    {
        spriteLabels.insert(label);
        return resources.loadSprite(filename, label);
    }

    int loadSound(const std::string& filename, const std::string& label)
    {
        soundLabels.insert(label);
        return resources.loadSound(filename, label);
    }

    int loadMusic(const std::string& filename, const std::string& label)
    {
        musicLabels.insert(label);
        return resources.loadMusic(filename, label);
    }

    // Writes the text as a sprite file and loads it; null if the load was refused
    Sprite* loadedFrom(const std::string& contents, const std::string& label = "Test")
    {
        // The file name is fixed, so each call overwrites the text of the previous call. Only the
        // label tells the loaded sprites apart.
        folder.write("sprite.txt", contents);
        // Any nonzero result from the manager becomes null here, so callers can ASSERT_NE on the
        // pointer.
        if (loadSprite("sprite.txt", label) != 0)
            return nullptr;
        return resources.getSprite(label);
    }

    // The sprite the reader makes of the text, under the label, kept until the test ends
    Sprite* spriteFrom(const std::string& contents, const std::string& label = "Test")
    {
        // The text is read straight from a string stream. Sprites made this way never enter the
        // manager's table, never count towards MAX_SPRITES, are not found by getSprite, and need
        // no cleanup by label.
        std::istringstream stream(contents);
        // The vector owns each sprite until the fixture is destroyed. A reallocation moves only
        // the unique_ptrs, not the Sprite objects, so the raw pointers handed out stay valid for
        // the whole test.
        read.push_back(SpriteReader::read(stream));
        read.back()->setLabel(label);
        return read.back().get();
    }

    // The singleton, so this is the same manager in every test. That is why TearDown has to empty
    // its tables.
    ResourceManager& resources = ResourceManager::getInstance();
    TempFolder folder;
    // A set, so a label loaded many times appears once, and the TearDown loop removes all of its
    // duplicates.
    std::set<std::string> spriteLabels;
    std::set<std::string> soundLabels;
    std::set<std::string> musicLabels;
    // Owner of every sprite that spriteFrom made during the test.
    std::vector<std::unique_ptr<Sprite>> read;
};

// The colour name is in capitals, yet the example must read as Color::Red: colour names are
// matched without regard to case. Keywords are matched exactly, as HeaderLinesSetTheirKeywordOnly
// shows.
const std::string EXAMPLE_HEADER = "frames 2\nwidth 3\nheight 1\ncolor RED\nslowdown 5\n";
// Two frames of one row each, and each frame is closed by an "end" line.
const std::string EXAMPLE_BODY = "abc\nend\ndef\nend\n";

// The same text with every line feed preceded by a carriage return
std::string withCrlf(const std::string& text)
{
    std::string converted;
    // For example, "a\nb\n" becomes "a\r\nb\r\n". Any carriage return already in the text is kept
    // as it is.
    for (char c : text)
        converted += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return converted;
}
} // namespace

using ResourceManagerSprites = ResourceTest;

// The same sprite is loaded twice, once with plain line feeds and once with CRLF line ends. Both
// must give identical frames, sizes, colour and slowdown, so a carriage return before a line feed
// has to be dropped along with it.
TEST_F(ResourceManagerSprites, ReadsTheExampleWithEitherLineEnd)
{
    const std::string example = spriteFile(EXAMPLE_HEADER, EXAMPLE_BODY);
    for (const std::string& contents : {example, withCrlf(example)})
    {
        // The two versions differ only in size: the CRLF text is one byte longer per line. The
        // size therefore names the iteration.
        SCOPED_TRACE(contents.size());
        const Sprite* sprite = loadedFrom(contents);
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(frameTexts(*sprite), (std::vector<std::string>{"abc", "def"}));
        EXPECT_EQ(sprite->getWidth(), 3);
        EXPECT_EQ(sprite->getHeight(), 1);
        EXPECT_EQ(sprite->getColor(), Color::Red);
        EXPECT_EQ(sprite->getSlowdown(), 5);
        EXPECT_EQ(sprite->getLabel(), "Test");
        for (int i = 0; i < sprite->getFrameCount(); ++i)
        {
            EXPECT_EQ(sprite->getFrame(i).getWidth(), 3);
            EXPECT_EQ(sprite->getFrame(i).getHeight(), 1);
        }
        // Both iterations use the label "Test". Without this unload the second load would be a
        // duplicate, and getSprite would keep returning the first sprite, because the first
        // duplicate wins.
        resources.unloadSprite("Test");
    }
}

// A frame is the text of the body's rows, joined, up to an "end" line that matches exactly apart
// from letter case. The text after the last end line is also a piece, even when it is empty. When
// more frames are declared than the body has pieces, reading starts over at the body's beginning.
// For example, "frames 5" over "abc/end/def/end" cycles through the three pieces abc, def and "",
// giving abc, def, "", abc, def. Text outside the sections is ignored, and so is a start line with
// trailing spaces.
TEST_F(ResourceManagerSprites, FramesComeFromTheBodyInFileOrder)
{
    // Used only in the "frames above the cap" case, so that the frame count is the only value past
    // a cap.
    const std::string size = "width 3\nheight 1\n";
    struct Case
    {
        const char* name;
        std::string contents;
        std::vector<std::string> frames;
    };
    // In "start line with a space", "<HEADER> " is not a start line. The header actually read is
    // the later, empty one, so no frame count is set and the sprite has no frames. In "header cut
    // short" there is no body, so the single declared frame is empty.
    const Case cases[] = {
        {"frames 3", spriteFile("frames 3\n", EXAMPLE_BODY), {"abc", "def", ""}},
        {"frames 1", spriteFile("frames 1\n", EXAMPLE_BODY), {"abc"}},
        {"last frame without end", spriteFile("frames 2\n", "abc\nend\ndef\n"), {"abc", "def"}},
        {"body repeats", spriteFile("frames 5\n", EXAMPLE_BODY), {"abc", "def", "", "abc", "def"}},
        {"body and tail repeat", spriteFile("frames 5\n", "abc\nend\ndef\n"), {"abc", "def", "abc", "def", "abc"}},
        {"rows are joined", spriteFile("frames 1\n", "ab\ncd\nend\n"), {"abcd"}},
        {"end in any case", spriteFile("frames 3\n", "a\nEND\nb\nEnd\nc\neNd\n"), {"a", "b", "c"}},
        {"end with a space is a row", spriteFile("frames 1\n", "end \nend\n"), {"end "}},
        {"spaces are kept", spriteFile("frames 1\n", " a \nend\n"), {" a "}},
        {"text around sections",
         "hi\nend\n<HEADER>\nframes 2\n</HEADER>\nend\n<BODY>\na\nend\nb\n</BODY>\n",
         {"a", "b"}},
        {"second header start line", "<HEADER>\n<HEADER>\nframes 1\n</HEADER>\n<BODY>\na\nend\n</BODY>\n", {"a"}},
        {"start line with a space", "<HEADER> \nframes 1\n</HEADER>\n<HEADER>\n</HEADER>\n<BODY>\na\n</BODY>\n", {}},
        {"no line feed at the end", "<HEADER>\nframes 1\n</HEADER>\n<BODY>\nabc\nend\n</BODY>", {"abc"}},
        {"body cut short", "<HEADER>\nframes 2\n</HEADER>\n<BODY>\nabc\nend\ndef\n", {"abc", "def"}},
        {"header cut short", "<HEADER>\nframes 1\nwidth 3\n", {""}},
        {"no header", "<BODY>\nabc\nend\n</BODY>\n", {}},
        {"negative frames", spriteFile("frames -2\n", EXAMPLE_BODY), {}},
        {"frames above the cap",
         spriteFile("frames " + std::to_string(ResourceManager::MAX_SPRITE_FRAMES + 1) + "\n" + size, EXAMPLE_BODY),
         {}},
        {"width above the cap",
         spriteFile("frames 1\nwidth " + std::to_string(ResourceManager::MAX_SPRITE_WIDTH + 1) + "\n", EXAMPLE_BODY),
         {}},
        {"height above the cap",
         spriteFile("frames 1\nheight " + std::to_string(ResourceManager::MAX_SPRITE_HEIGHT + 1) + "\n", EXAMPLE_BODY),
         {}},
        {"huge frames", spriteFile("frames 99999999999\n", EXAMPLE_BODY), {}},
        {"huge negative frames", spriteFile("frames -99999999999\n", EXAMPLE_BODY), {}},
        {"huge width", spriteFile("frames 1\nwidth 99999999999\n", EXAMPLE_BODY), {}},
        {"empty file", "", {}},
        {"binary junk", binaryJunk(), {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const Sprite* sprite = spriteFrom(c.contents, c.name);
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(frameTexts(*sprite), c.frames);
    }
}

// A header line is split at its first space into a keyword and a value, and the keyword must match
// exactly. Width takes the number found in the value: "3 cells" gives 3, "12x" gives 12, "+7"
// gives 7 and "three 4" gives 4. A colour is a name or an index from 0 to 7. An index out of range
// or overflowing gives Undefined. A repeated keyword keeps its last value, and unknown keywords
// change nothing.
TEST_F(ResourceManagerSprites, HeaderLinesSetTheirKeywordOnly)
{
    struct Case
    {
        const char* header;
        int width;
        Color color;
        int slowdown;
    };
    const Case cases[] = {
        {"", 0, Color::Undefined, 0},
        {"Color red", 0, Color::Undefined, 0}, // stored under "Color", which nothing reads
        {"color Red", 0, Color::Red, 0},
        {"color  red", 0, Color::Undefined, 0}, // the name is " red"
        {"color purple", 0, Color::Undefined, 0},
        {"color 2", 0, Color::Green, 0},
        {"color 0", 0, Color::Black, 0},
        {"color 7", 0, Color::White, 0},
        {"color 8", 0, Color::Undefined, 0},
        {"color -2", 0, Color::Undefined, 0},
        {"color 99999999999", 0, Color::Undefined, 0},
        {"width 3 cells", 3, Color::Undefined, 0},
        {"width three", 0, Color::Undefined, 0},
        {"width three 4", 4, Color::Undefined, 0},
        {"width 12x", 12, Color::Undefined, 0},
        {"width +7", 7, Color::Undefined, 0},
        {"width\t5", 0, Color::Undefined, 0}, // no space: stored under the whole line
        {" width 5", 0, Color::Undefined, 0}, // stored under the empty word
        {"WIDTH 5", 0, Color::Undefined, 0},
        {"slowdown 3\nslowdown 9", 0, Color::Undefined, 9},
        {"version 4\nslowdown 2", 0, Color::Undefined, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.header);
        const Sprite* sprite =
            spriteFrom(spriteFile(std::string("frames 1\n") + c.header + "\n", "a\nend\n"), c.header);
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->getWidth(), c.width);
        // No case sets a height, so it stays at 0 in every row of the table.
        EXPECT_EQ(sprite->getHeight(), 0);
        EXPECT_EQ(sprite->getColor(), c.color);
        EXPECT_EQ(sprite->getSlowdown(), c.slowdown);
        // The "frames 1" line comes first in every header, so no tested line can change the count.
        EXPECT_EQ(sprite->getFrameCount(), 1);
    }
}

// The eight names in the same order as the colour indices, so the numeric cases agree with this
// table: 0 is black, 2 is green and 7 is white.
TEST_F(ResourceManagerSprites, EveryColourNameIsKnown)
{
    const std::pair<const char*, Color> names[] = {
        {"black", Color::Black}, {"red", Color::Red},         {"green", Color::Green}, {"yellow", Color::Yellow},
        {"blue", Color::Blue},   {"magenta", Color::Magenta}, {"cyan", Color::Cyan},   {"white", Color::White},
    };
    for (const auto& [name, color] : names)
    {
        SCOPED_TRACE(name);
        const Sprite* sprite = spriteFrom(spriteFile(std::string("frames 1\ncolor ") + name + "\n", "a\nend\n"), name);
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->getColor(), color);
    }
}

// The test reaches both the frame cap and the cell cap in one sprite.
TEST_F(ResourceManagerSprites, FramesUpToTheCapAreRead)
{
    // The most frames, each as large as the cell cap then allows
    const int cap = ResourceManager::MAX_SPRITE_FRAMES;
    // With a cell cap of 256·128·128 and a frame cap of 256 this gives sqrt(16384) = 128. So 256
    // frames of 128×128 exactly fill the cell cap.
    const int side = static_cast<int>(std::sqrt(ResourceManager::MAX_SPRITE_CELLS / cap));
    // This guards the integer square root. If the caps did not divide this way, side would round
    // down, and the sprite would fall short of the cell cap instead of reaching it.
    ASSERT_EQ(cap * side * side, ResourceManager::MAX_SPRITE_CELLS);
    const Sprite* sprite = spriteFrom(spriteFile("frames " + std::to_string(cap) + "\nwidth " + std::to_string(side) +
                                                     "\nheight " + std::to_string(side) + "\n",
                                                 "x\nend\n"));
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getFrameCount(), cap);
    // The body "x/end" yields the two pieces "x" and "", which repeat. Even indices get "x" and
    // odd ones get "", so index 255 is empty and index 254 is "x".
    EXPECT_EQ(sprite->getFrame(cap - 1).getText(), "") << "every second frame is the empty tail";
    EXPECT_EQ(sprite->getFrame(cap - 2).getText(), "x");
}

// The three shapes hold 1,280,000, 1,048,576 and 256 cells. Each is within the cell cap, and only
// the last is small.
TEST_F(ResourceManagerSprites, EveryFrameOfALargeSpriteWithinTheCapsReadsAsWritten)
{
    // Frames that differ in every row, the whole sprite well past a megabyte of text
    const struct
    {
        int frames;
        int width;
        int height;
    } cases[] = {{256, 100, 50}, {16, 256, 256}, {1, 256, 1}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.frames << " frames of " << c.width << " x " << c.height);
        std::string body;
        std::vector<std::string> expected;
        for (int frame = 0; frame < c.frames; ++frame)
        {
            std::string text;
            for (int row = 0; row < c.height; ++row)
            {
                // The row's character is '!' plus (frame + row) mod 90, which stays between '!'
                // and 'z'. Neighbouring rows and frames therefore differ. For example, frame 3,
                // row 5 gives '!' + 8, which is ')'.
                const std::string line(static_cast<std::size_t>(c.width), static_cast<char>('!' + (frame + row) % 90));
                body += line + "\n";
                text += line;
            }
            body += "end\n";
            expected.push_back(text);
        }
        const Sprite* sprite =
            spriteFrom(spriteFile("frames " + std::to_string(c.frames) + "\nwidth " + std::to_string(c.width) +
                                      "\nheight " + std::to_string(c.height) + "\n",
                                  body),
                       std::to_string(c.frames));
        ASSERT_NE(sprite, nullptr);
        ASSERT_EQ(sprite->getFrameCount(), c.frames);
        // Mismatches are counted rather than expected one by one, so a broken reader reports one
        // line instead of up to 256 frame dumps.
        int wrong = 0;
        for (int i = 0; i < c.frames; ++i)
            wrong += sprite->getFrame(i).getText() == expected[static_cast<std::size_t>(i)] ? 0 : 1;
        EXPECT_EQ(wrong, 0) << "frames that differ from the file";
        EXPECT_EQ(sprite->getWidth(), c.width);
        EXPECT_EQ(sprite->getHeight(), c.height);
    }
}

// Once any cap is passed, the sprite gets zero frames, zero width and zero height. The colour and
// slowdown read from the same header are still kept. The cell cap is checked on frames × width ×
// height: 256·128·128 is accepted, while 256·128·129 is refused. Even "frames 0" is refused when
// its width is past the cap.
TEST_F(ResourceManagerSprites, AHeaderPastACapGivesASpriteWithNoFramesAndNoSize)
{
    const int cells = ResourceManager::MAX_SPRITE_CELLS;
    const std::string body = "abc\nend\n";
    struct Case
    {
        const char* what;
        std::string header;
        int frames;
        int width;
        int height;
    };
    const Case cases[] = {
        {"the width and height caps", "frames 1\nwidth 256\nheight 256\n", 1, 256, 256},
        {"cells at the cap", "frames 256\nwidth 128\nheight 128\n", 256, 128, 128},
        {"more cells than the cap", "frames 256\nwidth 256\nheight 256\n", 0, 0, 0},
        {"one row more than the cell cap", "frames 256\nwidth 128\nheight 129\n", 0, 0, 0},
        {"one frame more than the cap", "frames 257\nwidth 1\nheight 1\n", 0, 0, 0},
        {"a width past the cap", "frames 1\nwidth 257\nheight 1\n", 0, 0, 0},
        {"a height past the cap", "frames 1\nwidth 1\nheight 257\n", 0, 0, 0},
        {"no frames and a width past the cap", "frames 0\nwidth 100000\nheight 1\n", 0, 0, 0},
        // Not a cap: the rules themselves make no frames of a negative count
        {"a negative frame count", "frames -1\nwidth 3\nheight 1\n", 0, 3, 1},
    };
    // The cases above take the cell cap to be exactly 256·128·128, so they are only meaningful
    // while this holds.
    ASSERT_EQ(256 * 128 * 128, cells);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The colour and slowdown come after the size lines, so they are read after any breach of
        // a cap.
        const Sprite* sprite = spriteFrom(spriteFile(c.header + "color red\nslowdown 3\n", body), c.what);
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->getFrameCount(), c.frames);
        EXPECT_EQ(sprite->getWidth(), c.width);
        EXPECT_EQ(sprite->getHeight(), c.height);
        EXPECT_EQ(sprite->getColor(), Color::Red) << "the rest of the header still counts";
        EXPECT_EQ(sprite->getSlowdown(), 3);
    }
}

// Rows longer than the declared width are kept as they are. The total text of all frames together
// is cut at MAX_SPRITE_CELLS. In "rows past the cap" the first frame takes 4 cells, so the long
// row keeps only cells − 4. In "a repeated long row" the single piece repeats: frame 0 takes cells
// − 2, frame 1 gets the 2 cells that remain, and frame 2 gets none.
TEST_F(ResourceManagerSprites, RowsLongerThanDeclaredAreKeptUpToTheCellCapInAll)
{
    const std::size_t cells = static_cast<std::size_t>(ResourceManager::MAX_SPRITE_CELLS);
    const std::string longRow(cells - 2, 'y');
    struct Case
    {
        const char* what;
        std::string header;
        std::string body;
        std::vector<std::size_t> sizes;
    };
    const Case cases[] = {
        // Within the cap a frame keeps its rows whatever the header says
        {"rows longer than the width", "frames 2\nwidth 1\nheight 1\n", "abc\nend\nde\nend\n", {3, 2}},
        {"one row filling the cap", "frames 2\nwidth 1\nheight 1\n", "ab\nend\n" + longRow + "\nend\n", {2, cells - 2}},
        // Past it the later text is cut, repeats included
        {"rows past the cap", "frames 2\nwidth 1\nheight 1\n", "abcd\nend\n" + longRow + "\nend\n", {4, cells - 4}},
        {"a repeated long row", "frames 3\nwidth 1\nheight 1\n", longRow + "\n", {cells - 2, 2, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const Sprite* sprite = spriteFrom(spriteFile(c.header, c.body), c.what);
        ASSERT_NE(sprite, nullptr);
        std::vector<std::size_t> sizes;
        for (int i = 0; i < sprite->getFrameCount(); ++i)
            sizes.push_back(sprite->getFrame(i).getText().size());
        EXPECT_EQ(sizes, c.sizes);
    }
}

// A missing sprite file is not refused: the load returns 0 and registers a sprite with nothing in
// it. Sound and music loads, by contrast, fail on a missing file.
TEST_F(ResourceManagerSprites, MissingFileRegistersAnEmptySprite)
{
    EXPECT_EQ(loadSprite("no-such-file.txt", "Missing"), 0);
    const Sprite* sprite = resources.getSprite("Missing");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getFrameCount(), 0);
    EXPECT_EQ(sprite->getWidth(), 0);
    EXPECT_EQ(sprite->getHeight(), 0);
    EXPECT_EQ(sprite->getColor(), Color::Undefined);
    EXPECT_EQ(sprite->getSlowdown(), 0);
}

// A folder given as a sprite file is treated like a missing file: it loads as an empty sprite
// without failing.
TEST_F(ResourceManagerSprites, AFolderReadsAsAnEmptySprite)
{
    std::filesystem::create_directory("folder.txt");
    EXPECT_EQ(loadSprite("folder.txt", "Folder"), 0);
    ASSERT_NE(resources.getSprite("Folder"), nullptr);
    EXPECT_EQ(resources.getSprite("Folder")->getFrameCount(), 0);
}

// The body holds two pieces followed by a million further end lines. Only the two declared frames
// are taken, and every end line beyond them adds no frame.
TEST_F(ResourceManagerSprites, MillionEndLinesStillGiveTheDeclaredFrames)
{
    std::string body = "ab\nend\ncd\n";
    body.reserve(body.size() + 4'000'000);
    for (int i = 0; i < 1'000'000; ++i)
        body += "end\n";
    // The reader is used directly, so this million-line body never enters a table.
    const Sprite* sprite = spriteFrom(spriteFile("frames 2\nwidth 2\nheight 1\n", body));
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(frameTexts(*sprite), (std::vector<std::string>{"ab", "cd"}));
}

// Three million line feeds hold no "end" line at all. The declared cap of frames is still
// produced.
TEST_F(ResourceManagerSprites, FloodOfEmptyLinesStillLoads)
{
    const Sprite* sprite =
        spriteFrom(spriteFile("frames " + std::to_string(ResourceManager::MAX_SPRITE_FRAMES) + "\nwidth 1\nheight 1\n",
                              std::string(3'000'000, '\n')));
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getFrameCount(), ResourceManager::MAX_SPRITE_FRAMES);
}

// MAX_SPRITES records fit. s999 is the last label loaded, so it is found only if all of them were
// stored.
TEST_F(ResourceManagerSprites, TableHoldsAThousandSprites)
{
    folder.write("one.txt", spriteFile("frames 1\nwidth 1\nheight 1\n", "a\nend\n"));
    for (int i = 0; i < ResourceManager::MAX_SPRITES; ++i)
        ASSERT_EQ(loadSprite("one.txt", "s" + std::to_string(i)), 0) << "sprite " << i;
    // A refused load registers nothing under its label.
    EXPECT_EQ(loadSprite("one.txt", "one too many"), -1);
    EXPECT_EQ(resources.getSprite("one too many"), nullptr);
    EXPECT_NE(resources.getSprite("s999"), nullptr);

    // A freed place takes the next sprite
    EXPECT_EQ(resources.unloadSprite("s500"), 0);
    EXPECT_EQ(loadSprite("one.txt", "late"), 0);
    EXPECT_NE(resources.getSprite("late"), nullptr);
}

// Sprite records keep their addresses when another sprite is unloaded: the pointers to a and c are
// unchanged. A second unload of the same label, like an unknown label, returns -1.
TEST_F(ResourceManagerSprites, UnloadKeepsTheOthersInOrder)
{
    folder.write("one.txt", spriteFile("frames 1\nwidth 1\nheight 1\n", "a\nend\n"));
    for (const char* label : {"a", "b", "c"})
        ASSERT_EQ(loadSprite("one.txt", label), 0);
    Sprite* a = resources.getSprite("a");
    Sprite* c = resources.getSprite("c");

    EXPECT_EQ(resources.unloadSprite("b"), 0);
    EXPECT_EQ(resources.getSprite("b"), nullptr);
    EXPECT_EQ(resources.getSprite("a"), a);
    EXPECT_EQ(resources.getSprite("c"), c);
    EXPECT_EQ(resources.unloadSprite("b"), -1);
    EXPECT_EQ(resources.unloadSprite("no such label"), -1);
}

// Lookup is exact and case-sensitive. A trailing space makes a different label, and the empty
// label was never loaded. Both duplicates are accepted, and getSprite returns the first one
// registered, which has width 1.
TEST_F(ResourceManagerSprites, LabelsMatchExactlyAndTheFirstDuplicateWins)
{
    folder.write("narrow.txt", spriteFile("frames 1\nwidth 1\nheight 1\n", "a\nend\n"));
    folder.write("wide.txt", spriteFile("frames 1\nwidth 2\nheight 1\n", "ab\nend\n"));
    ASSERT_EQ(loadSprite("narrow.txt", "Twin"), 0);
    ASSERT_EQ(loadSprite("wide.txt", "Twin"), 0);

    EXPECT_EQ(resources.getSprite("twin"), nullptr);
    EXPECT_EQ(resources.getSprite("Twin "), nullptr);
    EXPECT_EQ(resources.getSprite(""), nullptr);
    ASSERT_NE(resources.getSprite("Twin"), nullptr);
    EXPECT_EQ(resources.getSprite("Twin")->getWidth(), 1);

    // Unloading removes the first; then the later duplicate is found
    EXPECT_EQ(resources.unloadSprite("Twin"), 0);
    ASSERT_NE(resources.getSprite("Twin"), nullptr);
    EXPECT_EQ(resources.getSprite("Twin")->getWidth(), 2);
}

// A check for whoever edits a picture: every row padded, every declared frame present
TEST(GameSprites, EverySpriteFileReadsAsDeclared)
{
    namespace fs = std::filesystem;
    // Checks the repository's own sprite folder through the shared manager.
    ResourceManager& resources = ResourceManager::getInstance();
    int checked = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(sourceFolder()) / "sprites"))
    {
        if (entry.path().extension() != ".txt")
            continue;
        SCOPED_TRACE(entry.path().filename().string());

        // The declared frame count, read straight from the file
        std::ifstream file(entry.path());
        std::string line;
        int declared = -1;
        // The loop stops at the first line that starts with "frames ". std::stoi reads the number
        // after that 7-character prefix. A file without such a line leaves the count at −1, and
        // the assert below fails.
        while (std::getline(file, line) && declared < 0)
            if (line.rfind("frames ", 0) == 0)
                declared = std::stoi(line.substr(7));
        ASSERT_GT(declared, 0) << "no frames line";

        // A label built from the file name, unloaded again after each file so the table never
        // fills.
        const std::string label = "game sprite " + entry.path().filename().string();
        ASSERT_EQ(resources.loadSprite(entry.path().string(), label), 0);
        const Sprite* sprite = resources.getSprite(label);
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->getFrameCount(), declared);
        EXPECT_NE(sprite->getColor(), Color::Undefined);
        // Each frame's text must be exactly width × height characters. For example, a sprite 4
        // wide and 2 high needs 8, which it has only if every row is padded and every row is
        // present. The factors are cast before multiplying, so the product is taken in size_t.
        for (int i = 0; i < sprite->getFrameCount(); ++i)
            EXPECT_EQ(sprite->getFrame(i).getText().size(),
                      static_cast<std::size_t>(sprite->getWidth()) * static_cast<std::size_t>(sprite->getHeight()))
                << "frame " << i;
        EXPECT_EQ(resources.unloadSprite(label), 0);
        ++checked;
    }
    EXPECT_GT(checked, 0) << "no sprite files found";
}

using ResourceManagerAudio = ResourceTest;

// The tones are made at 44100 samples per second. 8820 samples are 0.2 s, which matches the 200 ms
// duration expected below.
TEST_F(ResourceManagerAudio, LoadsWavAndFlac)
{
    ASSERT_TRUE(writeTone("tone.wav", 4410));
    ASSERT_TRUE(writeTone("tone.flac", 8820));
    EXPECT_EQ(loadSound("tone.wav", "wav"), 0);
    EXPECT_EQ(loadSound("tone.flac", "flac"), 0);
    // Sounds and musics are separate tables, so the same labels may be used in both without
    // clashing.
    EXPECT_EQ(loadMusic("tone.wav", "wav"), 0);
    EXPECT_EQ(loadMusic("tone.flac", "flac"), 0);

    ASSERT_NE(resources.getSound("wav"), nullptr);
    ASSERT_NE(resources.getSound("flac"), nullptr);
    EXPECT_EQ(sampleCountOf(*resources.getSound("wav")), 4410u);
    EXPECT_EQ(sampleCountOf(*resources.getSound("flac")), 8820u);
    EXPECT_EQ(resources.getSound("wav")->getLabel(), "wav");
    ASSERT_NE(resources.getMusic("flac"), nullptr);
    EXPECT_EQ(resources.getMusic("flac")->getLabel(), "flac");
    EXPECT_EQ(resources.getMusic("flac")->getStream()->getDuration(), sf::milliseconds(200));
}

// A missing file and text posing as a wave file are both refused, as sounds and as music, and
// nothing is registered under the label.
TEST_F(ResourceManagerAudio, UnreadableFilesRegisterNothing)
{
    folder.write("junk.wav", "this is not audio at all, just text pretending to be a wave file");
    for (const char* filename : {"missing.wav", "junk.wav"})
    {
        SCOPED_TRACE(filename);
        EXPECT_EQ(loadSound(filename, "bad"), -1);
        EXPECT_EQ(loadMusic(filename, "bad"), -1);
        EXPECT_EQ(resources.getSound("bad"), nullptr);
        EXPECT_EQ(resources.getMusic("bad"), nullptr);
    }

    // The refused place is taken by the next load
    ASSERT_TRUE(writeTone("tone.wav", 4410));
    EXPECT_EQ(loadSound("tone.wav", "good"), 0);
    EXPECT_EQ(loadMusic("tone.wav", "good"), 0);
    EXPECT_NE(resources.getSound("good"), nullptr);
    EXPECT_NE(resources.getMusic("good"), nullptr);
}

// Music refuses the empty label with -1, while a sound accepts it and can be found under it.
TEST_F(ResourceManagerAudio, EmptyLabelIsRefusedForMusicOnly)
{
    ASSERT_TRUE(writeTone("tone.wav", 4410));
    EXPECT_EQ(loadMusic("tone.wav", ""), -1);
    EXPECT_EQ(resources.getMusic(""), nullptr);
    EXPECT_EQ(resources.unloadMusic(""), -1);

    EXPECT_EQ(loadSound("tone.wav", ""), 0);
    ASSERT_NE(resources.getSound(""), nullptr);
    EXPECT_EQ(resources.getSound("")->getLabel(), "");
}

// Each round removes a different record — first, middle, then last — out of a table of three. The
// other two must keep their own sample counts and separate buffers.
TEST_F(ResourceManagerAudio, UnloadingASoundKeepsTheOthersWithTheirOwnData)
{
    const std::size_t lengths[] = {1000, 2000, 3000};
    const std::string labels[] = {"a", "b", "c"};
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(writeTone(labels[i] + ".wav", lengths[i]));

    for (int removed = 0; removed < 3; ++removed)
    {
        SCOPED_TRACE("unloading " + labels[removed]);
        for (int i = 0; i < 3; ++i)
            ASSERT_EQ(loadSound(labels[i] + ".wav", labels[i]), 0);

        EXPECT_EQ(resources.unloadSound(labels[removed]), 0);
        EXPECT_EQ(resources.getSound(labels[removed]), nullptr);
        EXPECT_EQ(resources.unloadSound(labels[removed]), -1);
        std::set<const sf::SoundBuffer*> buffers;
        for (int i = 0; i < 3; ++i)
        {
            if (i == removed)
                continue;
            const Sound* sound = resources.getSound(labels[i]);
            ASSERT_NE(sound, nullptr) << labels[i];
            EXPECT_EQ(sampleCountOf(*sound), lengths[i]) << labels[i];
            buffers.insert(soundBufferOf(sound->getPlayer()));
        }
        EXPECT_EQ(buffers.size(), 2u) << "each record plays its own copy";

        // Empties the table so the next round starts from nothing. The removed label returns -1
        // here, and that result is ignored on purpose.
        for (int i = 0; i < 3; ++i)
            resources.unloadSound(labels[i]);
    }
}

// Unloading "a" moves b and c down one slot each, so getSound("c") now returns a different
// address.
TEST_F(ResourceManagerAudio, UnloadingLeavesTheVacatedLastRecordAsItWas)
{
    const std::size_t lengths[] = {1000, 2000, 3000};
    const std::string labels[] = {"a", "b", "c"};
    for (int i = 0; i < 3; ++i)
    {
        ASSERT_TRUE(writeTone(labels[i] + ".wav", lengths[i]));
        ASSERT_EQ(loadSound(labels[i] + ".wav", labels[i]), 0);
    }
    // A pointer kept to the last record: the records move down, and that slot keeps what it held
    Sound* formerLast = resources.getSound("c");
    ASSERT_EQ(resources.unloadSound("a"), 0);
    EXPECT_NE(resources.getSound("c"), formerLast);
    EXPECT_EQ(formerLast->getLabel(), "c");
    EXPECT_EQ(sampleCountOf(*formerLast), lengths[2]);
    // The playing check needs an open audio device, so without one the test ends after the data
    // checks.
    if (!audioDeviceOpen())
        return;
    formerLast->play(false);
    EXPECT_EQ(formerLast->getStatus(), sf::SoundSource::Status::Playing);
    formerLast->stop();
}

// The looping flag is set through play(true). It must still be set after the record moves from the
// second slot to the first, which happens when "first" is unloaded.
TEST_F(ResourceManagerAudio, MovedSoundKeepsItsPlayerSettings)
{
    ASSERT_TRUE(writeTone("tone.wav", 44100));
    ASSERT_EQ(loadSound("tone.wav", "first"), 0);
    ASSERT_EQ(loadSound("tone.wav", "looping"), 0);
    // Asked once a loaded record holds a player: SFML 3 opens the device only for players
    if (!audioDeviceOpen())
        GTEST_SKIP() << "no audio device";
    resources.getSound("looping")->play(true);
    resources.getSound("looping")->stop();

    ASSERT_EQ(resources.unloadSound("first"), 0);
    ASSERT_NE(resources.getSound("looping"), nullptr);
    EXPECT_TRUE(isSourceLooping(resources.getSound("looping")->getPlayer()));
}

// MAX_SOUNDS records fit, and s127 is the last one loaded. Freeing s0 makes room for exactly one
// more.
TEST_F(ResourceManagerAudio, TableHoldsOneHundredTwentyEightSounds)
{
    ASSERT_TRUE(writeTone("tone.wav", 441));
    for (int i = 0; i < ResourceManager::MAX_SOUNDS; ++i)
        ASSERT_EQ(loadSound("tone.wav", "s" + std::to_string(i)), 0) << "sound " << i;
    EXPECT_EQ(loadSound("tone.wav", "one too many"), -1);
    EXPECT_EQ(resources.getSound("one too many"), nullptr);

    EXPECT_EQ(resources.unloadSound("s0"), 0);
    EXPECT_EQ(loadSound("tone.wav", "late"), 0);
    EXPECT_NE(resources.getSound("late"), nullptr);
    EXPECT_NE(resources.getSound("s127"), nullptr);
}

// The music table has the same capacity, and the same refusal once it is full.
TEST_F(ResourceManagerAudio, TableHoldsOneHundredTwentyEightMusics)
{
    ASSERT_TRUE(writeTone("tone.wav", 441));
    for (int i = 0; i < ResourceManager::MAX_MUSICS; ++i)
        ASSERT_EQ(loadMusic("tone.wav", "m" + std::to_string(i)), 0) << "music " << i;
    EXPECT_EQ(loadMusic("tone.wav", "one too many"), -1);
    EXPECT_EQ(resources.getMusic("one too many"), nullptr);
}

// m1 is still playing when it is unloaded. The others must stay findable with their own streams.
// Each file holds length × 441 samples, which is length × 10 ms: m2 has 88,200 samples, or 2000
// ms.
TEST_F(ResourceManagerAudio, UnloadingPlayingMusicKeepsTheOthersFindable)
{
    const int lengths[] = {100, 200, 300};
    const std::string labels[] = {"m1", "m2", "m3"};
    for (int i = 0; i < 3; ++i)
    {
        ASSERT_TRUE(writeTone(labels[i] + ".wav", static_cast<std::size_t>(lengths[i]) * 441));
        ASSERT_EQ(loadMusic(labels[i] + ".wav", labels[i]), 0);
    }
    resources.getMusic("m1")->play(true);

    EXPECT_EQ(resources.unloadMusic("m1"), 0);
    EXPECT_EQ(resources.getMusic("m1"), nullptr);
    EXPECT_EQ(resources.unloadMusic("m1"), -1);
    for (int i = 1; i < 3; ++i)
    {
        const Music* music = resources.getMusic(labels[i]);
        ASSERT_NE(music, nullptr) << labels[i];
        EXPECT_EQ(music->getLabel(), labels[i]);
        EXPECT_EQ(music->getStream()->getDuration(), sf::milliseconds(lengths[i] * 10)) << labels[i];
    }
}

// Every loaded record takes one of the audio device's sources; the device offers 256, so records
// that are only constructed must take none.
TEST_F(ResourceManagerAudio, FullSoundTableAndMusicPlayWithoutAudioErrors)
{
    // The probe, 128 sounds and one music are 130 loaded records, well below the 256 sources the
    // device offers.
    ASSERT_TRUE(writeTone("tone.wav", 4410));
    // A loaded record holds a player, which keeps the device open (SFML 3 opens it only for players)
    Sound probe;
    ASSERT_EQ(probe.load("tone.wav"), 0);
    if (!audioDeviceOpen())
        GTEST_SKIP() << "no audio device";
    std::ostringstream errors;
    // The audio library's error stream is sent into a string, so any message written while loading
    // or playing fails the test. No assert stands between this swap and the restore, so the stream
    // is always put back.
    std::streambuf* previous = sf::err().rdbuf(errors.rdbuf());
    for (int i = 0; i < ResourceManager::MAX_SOUNDS; ++i)
        loadSound("tone.wav", "s" + std::to_string(i));
    loadMusic("tone.wav", "theme");
    for (int i = 0; i < ResourceManager::MAX_SOUNDS; ++i)
        resources.getSound("s" + std::to_string(i))->play(false);
    resources.getMusic("theme")->play(true);
    resources.getMusic("theme")->stop();
    for (int i = 0; i < ResourceManager::MAX_SOUNDS; ++i)
        resources.getSound("s" + std::to_string(i))->stop();
    sf::err().rdbuf(previous);
    EXPECT_EQ(errors.str(), "");
    EXPECT_NE(resources.getSound("s127"), nullptr);
    EXPECT_NE(resources.getMusic("theme"), nullptr);
}

namespace
{
// Five seconds: a load that returns at once is far quicker, and a blocked open never returns at
// all.
constexpr auto LOAD_TIMEOUT = std::chrono::seconds(5);

// Runs the load on a thread of its own and waits a few seconds for it. A load stuck on a pipe or
// reading an endless device cannot be stopped from outside, so the test program then ends, failed.
template <typename Load> int returningAtOnce(const std::string& what, Load load)
{
    // The load runs on a thread of its own. Destroying the future of a std::async that never
    // finishes would wait on that thread forever, so a late result cannot simply be abandoned.
    std::future<int> result = std::async(std::launch::async, load);
    if (result.wait_for(LOAD_TIMEOUT) != std::future_status::ready)
    {
        std::fprintf(stderr, "FAILED: loading %s did not return within 5 s\n", what.c_str());
        // _Exit ends the process without running destructors, so the stuck thread is never waited
        // for.
        std::_Exit(1);
    }
    return result.get();
}
} // namespace

// Each kind in NOT_FILES is made under its own name in the temporary folder. Each must load
// quickly and give the same empty sprite that a missing file gives.
TEST_F(ResourceManagerSprites, WhatIsNoRegularFileLoadsAtOnceAsAMissingFile)
{
    for (const auto& [kind, what] : NOT_FILES)
    {
        SCOPED_TRACE(what);
        const std::string name = std::string("sprite-") + std::to_string(static_cast<int>(kind)) + ".txt";
        ASSERT_NO_FATAL_FAILURE(makeNotAFile(kind, name));
        EXPECT_EQ(returningAtOnce(what, [&] { return loadSprite(name, name); }), 0);
        const Sprite* sprite = resources.getSprite(name);
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->getFrameCount(), 0);
        EXPECT_EQ(sprite->getWidth(), 0);
        EXPECT_EQ(sprite->getHeight(), 0);
        EXPECT_EQ(sprite->getColor(), Color::Undefined);
    }
}

// Audio refuses these names with -1. Both extensions are tried for each kind, as a sound and as
// music, and nothing may be registered.
TEST_F(ResourceManagerAudio, WhatIsNoRegularFileLoadsAtOnceAsAMissingFile)
{
    for (const auto& [kind, what] : NOT_FILES)
    {
        SCOPED_TRACE(what);
        for (const char* extension : {".wav", ".flac"})
        {
            const std::string name = "sound-" + std::to_string(static_cast<int>(kind)) + extension;
            ASSERT_NO_FATAL_FAILURE(makeNotAFile(kind, name));
            const std::string described = std::string(what) + " named " + name;
            EXPECT_EQ(returningAtOnce(described, [&] { return loadSound(name, name); }), -1);
            EXPECT_EQ(returningAtOnce(described, [&] { return loadMusic(name, name); }), -1);
            EXPECT_EQ(resources.getSound(name), nullptr);
            EXPECT_EQ(resources.getMusic(name), nullptr);
        }
    }
    // A link to a real file still loads: the installed launcher links the data
    ASSERT_TRUE(writeTone("tone.wav", 4410));
    // A symbolic link to a regular file is followed, so loading through it works like loading the
    // file itself.
    std::filesystem::create_symlink("tone.wav", "linked.wav");
    EXPECT_EQ(loadSound("linked.wav", "linked"), 0);
    EXPECT_EQ(loadMusic("linked.wav", "linked"), 0);
}

namespace
{
// A problem as a test expects it: what, and on which line of the file (0: the whole file)
struct Expected
{
    // The kind of problem, as reported.
    LoadProblem problem;
    // The line of the file, counted from 1; 0 marks a problem with the whole file.
    int line;
};

// Keeps only the problem and the line, so whole vectors can be compared. The file and label fields
// are checked separately.
std::vector<Expected> seen(const std::vector<LoadReport>& reports)
{
    std::vector<Expected> found;
    for (const LoadReport& report : reports)
        found.push_back({report.problem, report.line});
    return found;
}

bool operator==(const Expected& a, const Expected& b)
{
    return a.problem == b.problem && a.line == b.line;
}

std::ostream& operator<<(std::ostream& out, const Expected& e)
{
    // Lets gtest print mismatched vectors by problem name and line.
    return out << loadProblemName(e.problem) << " at line " << e.line;
}

// Three sections, each line of each given
std::string threeSections(const std::string& header, const std::string& body, const std::string& footer)
{
    return "<HEADER>\n" + header + "</HEADER>\n<BODY>\n" + body + "</BODY>\n<FOOTER>\n" + footer + "</FOOTER>\n";
}
} // namespace

TEST_F(ResourceManagerSprites, ASpriteFileTellsWhatIsWrongWithIt)
{
    const std::string sizes = "frames 1\nwidth 3\nheight 1\n";
    const struct
    {
        const char* what;
        std::string contents;
        std::vector<Expected> problems;
    } cases[] = {
        {"a clean file", threeSections(EXAMPLE_HEADER, EXAMPLE_BODY, "version 1\n"), {}},
        {"the colour and slowdown in the footer",
         threeSections(sizes, "abc\nend\n", "color red\nslowdown 4\n"),
         {{LoadProblem::BadHeader, 0}, {LoadProblem::KeyInWrongSection, 11}, {LoadProblem::KeyInWrongSection, 12}}},
        {"a short row",
         threeSections("frames 1\nwidth 3\nheight 2\ncolor red\n", "abc\nab\nend\n", ""),
         {{LoadProblem::ShortRow, 9}}},
        {"a long row",
         threeSections("frames 1\nwidth 3\nheight 2\ncolor red\n", "abcd\nabc\nend\n", ""),
         {{LoadProblem::LongRow, 8}}},
        {"a row too few",
         threeSections("frames 1\nwidth 3\nheight 2\ncolor red\n", "abc\nend\n", ""),
         {{LoadProblem::RowCount, 9}}},
        {"an unknown colour name",
         threeSections(sizes + "color purple\n", "abc\nend\n", ""),
         {{LoadProblem::UnknownColor, 5}}},
        {"a colour number past the table",
         threeSections(sizes + "color 9\n", "abc\nend\n", ""),
         {{LoadProblem::UnknownColor, 5}}},
        {"two spaces before the colour",
         threeSections(sizes + "color  red\n", "abc\nend\n", ""),
         {{LoadProblem::UnknownColor, 5}}},
        {"a colour by number", threeSections(sizes + "color 2\n", "abc\nend\n", ""), {}},
        {"a keyword in capitals",
         threeSections(sizes + "Color red\n", "abc\nend\n", ""),
         {{LoadProblem::BadHeader, 5}, {LoadProblem::BadHeader, 0}}},
        {"a width in words",
         threeSections("frames 1\nwidth three\nheight 1\ncolor red\n", "abc\nend\n", ""),
         {{LoadProblem::BadHeader, 3}, {LoadProblem::BadHeader, 0}}},
        {"fewer frames than declared",
         threeSections("frames 3\nwidth 3\nheight 1\ncolor red\n", EXAMPLE_BODY, ""),
         {{LoadProblem::BadHeader, 0}}},
        {"no header", "<BODY>\nabc\nend\n</BODY>\n", {{LoadProblem::MissingSection, 0}}},
        {"a body without its end line",
         "<HEADER>\nframes 1\nwidth 3\nheight 1\ncolor red\n</HEADER>\n<BODY>\nabc\nend\n",
         {{LoadProblem::MissingSection, 9}}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        folder.write("sprite.txt", c.contents);
        // A sprite load returns 0 however many problems the file has. The problems only go into
        // the report list.
        ASSERT_EQ(loadSprite("sprite.txt", c.what), 0);
        const std::vector<LoadReport> problems = resources.getLoadProblems();
        EXPECT_EQ(seen(problems), c.problems);
        for (const LoadReport& report : problems)
        {
            EXPECT_EQ(report.file, "sprite.txt");
            EXPECT_EQ(report.label, c.what);
            EXPECT_NE(report.describe().find("sprite.txt"), std::string::npos) << report.describe();
        }
        // The sprite is the one read without asking for problems
        std::istringstream again(c.contents);
        const std::unique_ptr<Sprite> plain = SpriteReader::read(again);
        const Sprite* loaded = resources.getSprite(c.what);
        ASSERT_NE(loaded, nullptr);
        EXPECT_EQ(frameTexts(*loaded), frameTexts(*plain));
        EXPECT_EQ(loaded->getColor(), plain->getColor());
        EXPECT_EQ(loaded->getSlowdown(), plain->getSlowdown());
    }
}

// Each case must give the same problem from fileProblem, from a sprite load, which still returns
// 0, and from a sound load, which returns −1.
TEST_F(ResourceManagerSprites, FilesThatCannotBeReadAreToldApart)
{
    std::filesystem::create_directory("folder.txt");
    folder.write("locked.txt", spriteFile(EXAMPLE_HEADER, EXAMPLE_BODY));
    // The result of chmod is not checked: the access call below decides whether the file really
    // became unreadable.
    chmod("locked.txt", 0);
    // A process that can read a file without permission, such as one running as root, would still
    // read it, so the Unreadable case is skipped.
    const bool rootReadsAnything = access("locked.txt", R_OK) == 0;
    const struct
    {
        const char* file;
        LoadProblem problem;
    } cases[] = {
        {"no-such-file.txt", LoadProblem::MissingFile},
        {"folder.txt", LoadProblem::NotRegularFile},
        {"locked.txt", LoadProblem::Unreadable},
        {"", LoadProblem::MissingFile},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.file);
        if (c.problem == LoadProblem::Unreadable && rootReadsAnything)
            continue;
        EXPECT_EQ(ResourceManager::fileProblem(c.file), c.problem);
        EXPECT_EQ(loadSprite(c.file, "unread"), 0);
        EXPECT_EQ(seen(resources.getLoadProblems()), (std::vector<Expected>{{c.problem, 0}}));
        EXPECT_EQ(loadSound(c.file, "unread"), -1);
        EXPECT_EQ(seen(resources.getLoadProblems()), (std::vector<Expected>{{c.problem, 0}}));
    }
    // A name that leaves the sprites folder through ".." but names a regular file gives no
    // problem.
    EXPECT_EQ(ResourceManager::fileProblem(sourceFolder() + "/sprites/" + "../LICENSE"), LoadProblem::None);
}

TEST_F(ResourceManagerSprites, TheCallbackHearsEachProblemAsItIsFound)
{
    std::vector<LoadReport> heard;
    resources.setLoadCallback([&heard](const LoadReport& report) { heard.push_back(report); });
    folder.write("footer.txt", threeSections("frames 1\nwidth 3\nheight 1\n", "abc\nend\n", "color red\n"));
    EXPECT_EQ(loadSprite("footer.txt", "quiet"), 0);
    EXPECT_EQ(seen(heard), seen(resources.getLoadProblems()));
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[1].describe(),
              "footer.txt:11: \"color red\" is in the footer, where it has no effect: it belongs in the header "
              "(label \"quiet\")");

    // A clean load empties the list and tells nothing; an empty function stops the calls
    heard.clear();
    folder.write("clean.txt", spriteFile(EXAMPLE_HEADER, EXAMPLE_BODY));
    EXPECT_EQ(loadSprite("clean.txt", "clean"), 0);
    EXPECT_TRUE(resources.getLoadProblems().empty());
    EXPECT_TRUE(heard.empty());
    // An empty function removes the callback, yet the load of the missing file still adds its
    // report to the list.
    resources.setLoadCallback({});
    EXPECT_EQ(loadSprite("missing.txt", "missing"), 0);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(resources.getLoadProblems().size(), 1u);
}

TEST_F(ResourceManagerSprites, AFullTableIsAProblemOfItsOwn)
{
    folder.write("one.txt", spriteFile("frames 1\nwidth 1\nheight 1\ncolor red\n", "a\nend\n"));
    for (int i = 0; i < ResourceManager::MAX_SPRITES; ++i)
        ASSERT_EQ(loadSprite("one.txt", "s" + std::to_string(i)), 0) << "sprite " << i;
    EXPECT_TRUE(resources.getLoadProblems().empty());
    EXPECT_EQ(loadSprite("one.txt", "one too many"), -1);
    EXPECT_EQ(seen(resources.getLoadProblems()), (std::vector<Expected>{{LoadProblem::TableFull, 0}}));
}

// Each load replaces the problem list with its own reports. The junk file gives NotAudio for both
// kinds, the empty music label gives EmptyLabel, and a good load leaves the list empty.
TEST_F(ResourceManagerAudio, AudioProblemsSayWhy)
{
    folder.write("junk.wav", "this is not audio at all, just text pretending to be a wave file");
    ASSERT_TRUE(writeTone("tone.wav", 4410));
    EXPECT_EQ(loadSound("junk.wav", "bad"), -1);
    EXPECT_EQ(seen(resources.getLoadProblems()), (std::vector<Expected>{{LoadProblem::NotAudio, 0}}));
    EXPECT_EQ(loadMusic("junk.wav", "bad"), -1);
    EXPECT_EQ(seen(resources.getLoadProblems()), (std::vector<Expected>{{LoadProblem::NotAudio, 0}}));
    EXPECT_EQ(loadMusic("tone.wav", ""), -1);
    EXPECT_EQ(seen(resources.getLoadProblems()), (std::vector<Expected>{{LoadProblem::EmptyLabel, 0}}));
    EXPECT_EQ(loadSound("tone.wav", "good"), 0);
    EXPECT_TRUE(resources.getLoadProblems().empty());
}

// Folders that do not exist are skipped. One label is reused because each sprite is unloaded right
// after its check.
TEST(GameSprites, TheGamesAndTheExamplesSpritesLoadWithoutAProblem)
{
    namespace fs = std::filesystem;
    ResourceManager& resources = ResourceManager::getInstance();
    int checked = 0;
    for (const char* folder : {"sprites", "examples/hello/sprites", "examples/snake/sprites"})
    {
        const fs::path path = fs::path(sourceFolder()) / folder;
        if (!fs::is_directory(path))
            continue;
        for (const fs::directory_entry& entry : fs::directory_iterator(path))
        {
            if (entry.path().extension() != ".txt")
                continue;
            SCOPED_TRACE(entry.path().string());
            // The load returns 0 even for a flawed file, so each reported problem is turned into a
            // failure of its own.
            ASSERT_EQ(resources.loadSprite(entry.path().string(), "checked"), 0);
            for (const LoadReport& report : resources.getLoadProblems())
                ADD_FAILURE() << report.describe();
            EXPECT_EQ(resources.unloadSprite("checked"), 0);
            ++checked;
        }
    }
    // More than twenty files must have been checked, which catches a wrong source folder whose
    // loop would otherwise pass while checking nothing.
    EXPECT_GT(checked, 20);
}
