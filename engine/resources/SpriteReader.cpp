#include "SpriteReader.h"

#include "Frame.h"
#include "Sprite.h"
#include "spriteKeywords.h"

#include <cerrno>
#include <climits>
#include <cstddef>
#include <cstdlib>
#include <ios>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace
{
constexpr std::size_t CELL_CAP = static_cast<std::size_t>(SpriteReader::MAX_CELLS);

// Colour names in the order they are tested
const std::pair<const char*, Color> COLOR_NAMES[] = {
    {"black", Color::Black},   {"blue", Color::Blue}, {"red", Color::Red},     {"green", Color::Green},
    {"yellow", Color::Yellow}, {"cyan", Color::Cyan}, {"white", Color::White}, {"magenta", Color::Magenta},
};

// The next line, without its line feed or a carriage return just before that; characters past
// CELL_CAP are read and dropped, so an endless line holds no more memory than that. False when
// the stream has ended (or cannot be read).
bool readLine(std::istream& stream, std::string& line)
{
    line.clear();
    const auto keep = [&line](char c)
    {
        if (line.size() < CELL_CAP)
            line.push_back(c);
    };
    bool readAny = false;
    bool carriageReturn = false;
    char chunk[4096];
    for (;;)
    {
        // Good: the line feed was reached (and counted); failed alone: the chunk filled up first
        stream.getline(chunk, sizeof chunk);
        const std::streamsize count = stream.gcount();
        const bool lineEnded = stream.good();
        const std::streamsize stored = lineEnded ? count - 1 : count;
        for (std::streamsize i = 0; i < stored; ++i)
        {
            if (carriageReturn)
                keep('\r');
            carriageReturn = chunk[i] == '\r';
            if (!carriageReturn)
                keep(chunk[i]);
        }
        readAny = readAny || count > 0;
        if (lineEnded)
            return true;
        if (stream.eof() || stream.bad())
            break;
        stream.clear(stream.rdstate() & ~std::ios::failbit);
    }
    // A carriage return that ends the file ends no line: it is part of the last one
    if (carriageReturn)
        keep('\r');
    return readAny;
}

// Hands each line of one section to `take`, from the stream's current place. A section cut short
// by the end of the stream hands over the lines read so far.
template <typename Take> void forEachSectionLine(std::istream& stream, const std::string& tag, Take take)
{
    const std::string startLine = "<" + tag + ">";
    const std::string endLine = "</" + tag + ">";
    bool inside = false;
    std::string line;
    while (readLine(stream, line))
    {
        if (!inside && line == startLine)
        {
            inside = true;
            continue;
        }
        if (inside && line == endLine)
            return;
        if (inside)
            take(line);
    }
}

// The integer a word starts with (optional sign, then digits); false when it starts with none
bool leadingInteger(const std::string& word, int& value)
{
    std::size_t digits = (word[0] == '+' || word[0] == '-') ? 1 : 0;
    if (digits >= word.size() || word[digits] < '0' || word[digits] > '9')
        return false;
    errno = 0;
    const long long parsed = std::strtoll(word.c_str(), nullptr, 10);
    // Out-of-range numbers saturate; the size caps then reject them
    if (errno == ERANGE || parsed > INT_MAX)
        value = parsed < 0 ? INT_MIN : INT_MAX;
    else if (parsed < INT_MIN)
        value = INT_MIN;
    else
        value = static_cast<int>(parsed);
    return true;
}

// One header line: the first word that starts with an integer, and a colour name after "color".
// Only the keywords already in the map are kept: no other is ever read.
void readHeaderLine(const std::string& line, std::map<std::string, int>& headerValues)
{
    const std::size_t space = line.find(' ');
    const std::string firstPart = space == std::string::npos ? line : line.substr(0, space);
    const auto setting = headerValues.find(firstPart);
    if (setting == headerValues.end())
        return;
    const std::string secondPart = space == std::string::npos ? line : line.substr(space + 1);

    std::istringstream words(line);
    std::string word;
    int value = 0;
    while (words >> word)
    {
        if (leadingInteger(word, value))
        {
            setting->second = value;
            break;
        }
    }

    if (toLowerCase(firstPart) != COLOR_KEYWORD)
        return;
    const std::string name = toLowerCase(secondPart);
    for (const auto& [colorName, color] : COLOR_NAMES)
    {
        if (name == colorName)
        {
            setting->second = static_cast<int>(color);
            return;
        }
    }
}

// Whether the declared sizes stay within the caps; a negative frame count is not a cap's business
bool withinCaps(int frames, int width, int height)
{
    if (frames > SpriteReader::MAX_FRAMES || width > SpriteReader::MAX_WIDTH || height > SpriteReader::MAX_HEIGHT)
        return false;
    const auto atLeastZero = [](int value) { return static_cast<long long>(value < 0 ? 0 : value); };
    return atLeastZero(frames) * atLeastZero(width) * atLeastZero(height) <= SpriteReader::MAX_CELLS;
}

// The frames one pass over the body section offers, read from the stream: each text closed by an
// "end" line, then the text after the last one. Stops keeping texts once `wanted` are found, since
// later ones are never taken, and keeps CELL_CAP characters in all.
std::vector<std::string> readFrameTexts(std::istream& stream, int wanted)
{
    std::vector<std::string> texts;
    std::string frameString;
    std::size_t kept = 0;
    forEachSectionLine(stream, BODY_TAG,
                       [&](const std::string& line)
                       {
                           if (static_cast<int>(texts.size()) >= wanted)
                               return;
                           if (line.size() == 3 && toLowerCase(line) == END_FRAME_LINE)
                           {
                               texts.push_back(frameString);
                               frameString.clear();
                               return;
                           }
                           const std::size_t room = CELL_CAP - kept;
                           frameString.append(line, 0, room);
                           kept += line.size() < room ? line.size() : room;
                       });
    if (static_cast<int>(texts.size()) < wanted)
        texts.push_back(frameString);
    return texts;
}
} // namespace

std::vector<std::string> readSection(std::istream& stream, const std::string& tag)
{
    std::vector<std::string> lines;
    forEachSectionLine(stream, tag, [&lines](const std::string& line) { lines.push_back(line); });
    return lines;
}

std::string toLowerCase(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

Color toColor(int value)
{
    if (value < static_cast<int>(Color::Undefined) || value > static_cast<int>(Color::White))
        return Color::Undefined;
    return static_cast<Color>(value);
}

std::unique_ptr<Sprite> SpriteReader::read(std::istream& stream)
{
    std::map<std::string, int> headerValues = {
        {WIDTH_KEYWORD, 0}, {HEIGHT_KEYWORD, 0}, {COLOR_KEYWORD, -1}, {SLOWDOWN_KEYWORD, 0}, {FRAMES_KEYWORD, 0},
    };
    // The header first, so that the body is read knowing how much of it can be kept
    forEachSectionLine(stream, HEADER_TAG,
                       [&headerValues](const std::string& line) { readHeaderLine(line, headerValues); });

    // A header past a cap gives a sprite with no frames and no size, so also no box of the size it claims
    const bool accepted =
        withinCaps(headerValues[FRAMES_KEYWORD], headerValues[WIDTH_KEYWORD], headerValues[HEIGHT_KEYWORD]);
    const int width = accepted ? headerValues[WIDTH_KEYWORD] : 0;
    const int height = accepted ? headerValues[HEIGHT_KEYWORD] : 0;
    const int frames = accepted && headerValues[FRAMES_KEYWORD] > 0 ? headerValues[FRAMES_KEYWORD] : 0;
    auto sprite = std::make_unique<Sprite>(frames);

    // Every pass over the body offers the same frames and the sprite refuses all once full, so
    // offering them round and round until it is full gives what `frames` passes would. The
    // repeats count towards the characters kept in all too.
    const std::vector<std::string> texts = readFrameTexts(stream, frames);
    forEachSectionLine(stream, FOOTER_TAG, [](const std::string&) {});
    std::size_t kept = 0;
    for (int i = 0; i < frames; ++i)
    {
        const std::string& text = texts[static_cast<std::size_t>(i) % texts.size()];
        const std::string cut = text.substr(0, CELL_CAP - kept);
        kept += cut.size();
        sprite->pushFrame(Frame(width, height, cut));
    }

    sprite->setColor(toColor(headerValues[COLOR_KEYWORD]));
    sprite->setHeight(height);
    sprite->setSlowdown(headerValues[SLOWDOWN_KEYWORD]);
    sprite->setWidth(width);
    return sprite;
}
