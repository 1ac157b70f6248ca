/*
 * Tests the sprite reader. It reads whole sprites one after another from a shared stream, and it
 * pulls a named section's lines out while leaving the stream just past the section's end line. It
 * also checks the carriage-return rule, memory use when a line is far longer than the cell cap,
 * and the lower-case and colour helpers. Heap use is read from the address sanitizer's own counter
 * when sanitizing is on, because its allocator is separate, and from mallinfo2 otherwise.
 */
#include "SpriteReader.h"

#include "Sprite.h"
#include "SpriteFiles.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <streambuf>
#include <string>
#include <utility>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define VP_HEAP_FROM_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VP_HEAP_FROM_SANITIZER 1
#endif
#endif
#ifdef VP_HEAP_FROM_SANITIZER
// The sanitizer's own count of heap bytes in use (its allocator bypasses the C library's)
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

TEST(SpriteReader, ReadsOneSpriteFromTheStreamsPlaceAndStopsAfterItsFooter)
{
    // Two sprite files back to back in one stream: each read takes one, unlabelled
    std::istringstream stream(spriteFile("frames 1\nwidth 2\nheight 1\ncolor blue\nslowdown 3\n", "ab\nend\n") +
                              spriteFile("frames 2\nwidth 1\nheight 1\n", "x\nend\ny\nend\n") + "after\n");
    // The first read must stop exactly at the first footer, so that the second read starts on the
    // next file's header.
    const std::unique_ptr<Sprite> first = SpriteReader::read(stream);
    EXPECT_EQ(frameTexts(*first), std::vector<std::string>{"ab"});
    EXPECT_EQ(first->getWidth(), 2);
    EXPECT_EQ(first->getHeight(), 1);
    EXPECT_EQ(first->getColor(), Color::Blue);
    EXPECT_EQ(first->getSlowdown(), 3);
    EXPECT_EQ(first->getLabel(), "");

    const std::unique_ptr<Sprite> second = SpriteReader::read(stream);
    EXPECT_EQ(frameTexts(*second), (std::vector<std::string>{"x", "y"}));
    // The second file names no colour, so the sprite keeps Color::Undefined.
    EXPECT_EQ(second->getColor(), Color::Undefined);
    std::string rest;
    std::getline(stream, rest);
    // "after" is still readable, which shows the reader stopped right after the second footer and
    // did not read ahead.
    EXPECT_EQ(rest, "after");
}

TEST(SpriteReader, ReadSectionStopsJustAfterItsEndLine)
{
    std::istringstream stream("junk\n<A>\none\n<A>\n</B>\n</A>\nnext\n<B>\ntwo\n</B>\n");
    // Lines before the opening tag are skipped. Inside the section only "</A>" ends it, so a
    // repeated "<A>" and a different closing tag are kept as content.
    EXPECT_EQ(readSection(stream, "A"), (std::vector<std::string>{"one", "<A>", "</B>"}));
    std::string following;
    std::getline(stream, following);
    EXPECT_EQ(following, "next");
    EXPECT_EQ(readSection(stream, "B"), (std::vector<std::string>{"two"}));
    EXPECT_EQ(readSection(stream, "C"), std::vector<std::string>{}) << "an ended stream gives nothing";
}

TEST(SpriteReader, ReadSectionCutShortGivesTheLinesSoFar)
{
    // The stream ends with no closing tag and no final newline. The reader returns the lines it
    // has so far and still strips the "\r" before the "\n".
    std::istringstream stream("<A>\none\r\ntwo");
    EXPECT_EQ(readSection(stream, "A"), (std::vector<std::string>{"one", "two"}));
}

TEST(SpriteReader, OnlyACarriageReturnBeforeALineFeedIsDropped)
{
    const struct
    {
        const char* text;
        std::vector<std::string> lines;
    } cases[] = {
        {"<A>\r\none\r\n", {"one"}},   {"<A>\none\r", {"one\r"}},
        {"<A>\none\r\r\n", {"one\r"}}, {"<A>\none\rtwo\n\r", {"one\rtwo", "\r"}},
        {"<A>\n\r", {"\r"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        std::istringstream stream(c.text);
        EXPECT_EQ(readSection(stream, "A"), c.lines);
    }
}

namespace
{
// Bytes the program holds on its heap now
std::size_t heapInUse()
{
#ifdef VP_HEAP_FROM_SANITIZER
    // The sanitizer replaces malloc, so mallinfo2 would not see these allocations.
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 info = mallinfo2();
    // Bytes in use on the main heap plus bytes in separately mapped blocks, where large strings
    // can end up.
    return info.uordblks + info.hblkhd;
#endif
}

// A stream of some text, one enormous line and more text, made up as it is read, which notes the
// most heap in use while it is being read
class EndlessLine : public std::streambuf
{
public:
    // The baseline is taken at construction, so mostHeapGrowth counts only what is allocated after
    // the stream exists. The 64 KiB chunk of 'x' is reused for every refill.
    EndlessLine(std::string startText, std::size_t lineLength, std::string endText)
        : start(std::move(startText)), remaining(lineLength), end(std::move(endText)), chunk(1 << 16, 'x'),
          baseline(heapInUse())
    {
    }

    std::size_t mostHeapGrowth() const { return peak > baseline ? peak - baseline : 0; }

protected:
    // Each refill points the get area at one buffer: the start text once, then chunks until
    // remaining reaches zero, then the end text once, then end of file. Example: a line of 150000
    // comes as 65536, 65536 and 18928 bytes. The heap is sampled on every refill, so the peak
    // reflects what the reader held while the line streamed through.
    int_type underflow() override
    {
        peak = std::max(peak, heapInUse());
        std::string* next = nullptr;
        std::size_t length = 0;
        if (stage == 0)
        {
            next = &start;
            length = start.size();
            stage = 1;
        }
        else if (remaining > 0)
        {
            next = &chunk;
            length = std::min(remaining, chunk.size());
            remaining -= length;
        }
        else if (stage == 1)
        {
            next = &end;
            length = end.size();
            stage = 2;
        }
        if (next == nullptr)
            return traits_type::eof();
        // The get area points into this object's own strings, so the stream must not be read after
        // the buffer is destroyed.
        setg(next->data(), next->data(), next->data() + length);
        return traits_type::to_int_type(*gptr());
    }

private:
    std::string start;
    std::size_t remaining;
    std::string end;
    std::string chunk;
    int stage = 0;
    std::size_t baseline;
    std::size_t peak = 0;
};
} // namespace

TEST(SpriteReader, AnEnormousLineIsCutToTheCellCapWhileItIsRead)
{
    const std::size_t cells = static_cast<std::size_t>(SpriteReader::MAX_CELLS);
    // The line is sixteen times the cap. Holding it whole would grow the heap by about 16 cells,
    // well over the 3-cell limit checked below.
    const std::size_t length = 16 * cells;
    EndlessLine source("<A>\n", length, "\nnext\n</A>\n");
    std::istream stream(&source);
    const std::vector<std::string> lines = readSection(stream, "A");
    ASSERT_EQ(lines.size(), 2u);
    // Only the first MAX_CELLS characters are kept. The rest of the long line is skipped, so
    // "next" comes as the following line.
    EXPECT_EQ(lines[0], std::string(cells, 'x'));
    EXPECT_EQ(lines[1], "next");
    EXPECT_LT(source.mostHeapGrowth(), 3 * cells) << "a " << length << "-byte line was held whole";
}

TEST(SpriteReader, ToLowerCaseLowersOnlyAsciiCapitals)
{
    EXPECT_EQ(toLowerCase("ABC xyz"), "abc xyz");
    EXPECT_EQ(toLowerCase("MiXeD-12_!@[`"), "mixed-12_!@[`");
    // Bytes above 0x7F pass through unchanged, so multi-byte UTF-8 text is not altered.
    EXPECT_EQ(toLowerCase("\xC3\x84\xFF"), "\xC3\x84\xFF");
    EXPECT_EQ(toLowerCase(""), "");
}

TEST(SpriteReader, ToColorKeepsMinusOneToSeven)
{
    // Values from -1 to 7 map to the Color with the same integer; anything outside that range,
    // including the int extremes, gives Undefined.
    for (int value = -1; value <= 7; ++value)
        EXPECT_EQ(static_cast<int>(toColor(value)), value);
    for (int value : {-2, 8, INT_MIN, INT_MAX})
        EXPECT_EQ(toColor(value), Color::Undefined) << value;
}
