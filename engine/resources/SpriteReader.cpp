#include "SpriteReader.h"

#include "Frame.h"
#include "LoadProblem.h"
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

// How far a section was found: not at all, opened but not closed, or whole
enum class Found : int
{
    Nothing = 0,
    Opened = 1,
    Whole = 2,
};

// Hands each line of one section to `take`, from the stream's current place, counting the lines
// read in `lineNumber`. A section cut short by the end of the stream hands over the lines read so far.
template <typename Take>
Found forEachSectionLine(std::istream& stream, const std::string& tag, int& lineNumber, Take take)
{
    const std::string startLine = "<" + tag + ">";
    const std::string endLine = "</" + tag + ">";
    bool inside = false;
    std::string line;
    while (readLine(stream, line))
    {
        ++lineNumber;
        if (!inside && line == startLine)
        {
            inside = true;
            continue;
        }
        if (inside && line == endLine)
            return Found::Whole;
        if (inside)
            take(line);
    }
    return inside ? Found::Opened : Found::Nothing;
}

// Where the reader puts what it finds wrong; nowhere when the caller did not ask
class Findings
{
public:
    explicit Findings(std::vector<LoadReport>* reports) : kept(reports) {}
    // Whether another report would be kept: the caller may skip wording one
    bool open() const { return kept != nullptr && kept->size() < SpriteReader::MAX_PROBLEMS; }
    void add(LoadProblem problem, int line, std::string detail) const
    {
        // A file gone wrong throughout would otherwise give a report for every line
        if (!open())
            return;
        LoadReport report;
        report.problem = problem;
        report.line = line;
        report.detail = std::move(detail);
        kept->push_back(std::move(report));
    }
    // A section missing or left open
    void section(Found howFar, const char* tag, int line) const
    {
        if (howFar == Found::Nothing)
            add(LoadProblem::MissingSection, 0, std::string("no <") + tag + "> section");
        else if (howFar == Found::Opened)
            add(LoadProblem::MissingSection, line, std::string("the <") + tag + "> section has no </" + tag + "> line");
    }

private:
    std::vector<LoadReport>* kept;
};

const char* const HEADER_KEYWORDS[] = {FRAMES_KEYWORD, WIDTH_KEYWORD, HEIGHT_KEYWORD, COLOR_KEYWORD, SLOWDOWN_KEYWORD};

// The header keyword a line starts with, ignoring case; null when it starts with none
const char* headerKeywordOf(const std::string& line)
{
    const std::string firstPart = toLowerCase(line.substr(0, line.find(' ')));
    for (const char* keyword : HEADER_KEYWORDS)
        if (firstPart == keyword)
            return keyword;
    return nullptr;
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
void readHeaderLine(const std::string& line, std::map<std::string, int>& headerValues, const Findings& findings,
                    int lineNumber)
{
    const std::size_t space = line.find(' ');
    const std::string firstPart = space == std::string::npos ? line : line.substr(0, space);
    const auto setting = headerValues.find(firstPart);
    if (setting == headerValues.end())
    {
        // Other words are allowed (a version line), but a keyword in capitals is a slip that sets nothing
        if (headerKeywordOf(line) != nullptr)
            findings.add(LoadProblem::BadHeader, lineNumber,
                         "\"" + line + "\" sets nothing: header keys are written in lower case");
        return;
    }
    const std::string secondPart = space == std::string::npos ? line : line.substr(space + 1);

    std::istringstream words(line);
    std::string word;
    int value = 0;
    bool numbered = false;
    while (words >> word)
    {
        if (leadingInteger(word, value))
        {
            setting->second = value;
            numbered = true;
            break;
        }
    }

    if (toLowerCase(firstPart) != COLOR_KEYWORD)
    {
        if (!numbered)
            findings.add(LoadProblem::BadHeader, lineNumber, "\"" + line + "\" sets nothing: no number");
        return;
    }
    const std::string name = toLowerCase(secondPart);
    for (const auto& [colorName, color] : COLOR_NAMES)
    {
        if (name == colorName)
        {
            setting->second = static_cast<int>(color);
            return;
        }
    }
    if (!numbered || toColor(value) != static_cast<Color>(value))
        findings.add(LoadProblem::UnknownColor, lineNumber,
                     "\"" + line +
                         "\" names no colour: black, red, green, yellow, blue, magenta, cyan, white or -1 to 7");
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
// later ones are never taken, and keeps CELL_CAP characters in all. The rows of the frames kept
// are held to the width and height. A file whose header was not found has no body to find either:
// the search for the header read it all.
std::vector<std::string> readFrameTexts(std::istream& stream, int wanted, int width, int height, int& lineNumber,
                                        const Findings& findings, bool afterHeader)
{
    std::vector<std::string> texts;
    std::string frameString;
    std::size_t kept = 0;
    int rows = 0;
    // Sizes missing from the header are told once, not again on every row
    const auto checkRowCount = [&]()
    {
        if (rows != height && height > 0)
            findings.add(LoadProblem::RowCount, lineNumber,
                         "frame " + std::to_string(texts.size() + 1) + " has " + std::to_string(rows) +
                             " rows, not the height " + std::to_string(height));
    };
    const Found found = forEachSectionLine(
        stream, BODY_TAG, lineNumber,
        [&](const std::string& line)
        {
            if (static_cast<int>(texts.size()) >= wanted)
                return;
            if (line.size() == 3 && toLowerCase(line) == END_FRAME_LINE)
            {
                checkRowCount();
                texts.push_back(frameString);
                frameString.clear();
                rows = 0;
                return;
            }
            ++rows;
            const long long length = static_cast<long long>(line.size());
            if (length != width && width > 0 && findings.open())
                findings.add(length < width ? LoadProblem::ShortRow : LoadProblem::LongRow, lineNumber,
                             "row " + std::to_string(rows) + " of frame " + std::to_string(texts.size() + 1) + " is " +
                                 std::to_string(length) + " characters, not the width " + std::to_string(width));
            const std::size_t room = CELL_CAP - kept;
            frameString.append(line, 0, room);
            kept += line.size() < room ? line.size() : room;
        });
    if (afterHeader)
        findings.section(found, BODY_TAG, lineNumber);
    if (static_cast<int>(texts.size()) < wanted)
    {
        // Text after the last "end" line is a frame too; fewer frames than declared repeat
        if (rows > 0)
            checkRowCount();
        else if (found != Found::Nothing)
            findings.add(LoadProblem::BadHeader, 0,
                         "frames " + std::to_string(wanted) + ", but the body holds " + std::to_string(texts.size()) +
                             ": the frames repeat to make up the count");
        texts.push_back(frameString);
    }
    return texts;
}

// A header key in the footer has no effect there
void checkFooterLine(const std::string& line, int lineNumber, const Findings& findings)
{
    if (headerKeywordOf(line) != nullptr)
        findings.add(LoadProblem::KeyInWrongSection, lineNumber,
                     "\"" + line + "\" is in the footer, where it has no effect: it belongs in the header");
}
} // namespace

std::vector<std::string> readSection(std::istream& stream, const std::string& tag)
{
    std::vector<std::string> lines;
    int lineNumber = 0;
    forEachSectionLine(stream, tag, lineNumber, [&lines](const std::string& line) { lines.push_back(line); });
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

std::unique_ptr<Sprite> SpriteReader::read(std::istream& stream, std::vector<LoadReport>* problems)
{
    const Findings findings(problems);
    int lineNumber = 0;
    std::map<std::string, int> headerValues = {
        {WIDTH_KEYWORD, 0}, {HEIGHT_KEYWORD, 0}, {COLOR_KEYWORD, -1}, {SLOWDOWN_KEYWORD, 0}, {FRAMES_KEYWORD, 0},
    };
    bool colorGiven = false;
    // The header first, so that the body is read knowing how much of it can be kept
    const Found header = forEachSectionLine(stream, HEADER_TAG, lineNumber,
                                            [&](const std::string& line)
                                            {
                                                readHeaderLine(line, headerValues, findings, lineNumber);
                                                colorGiven =
                                                    colorGiven || line.substr(0, line.find(' ')) == COLOR_KEYWORD;
                                            });
    findings.section(header, HEADER_TAG, lineNumber);

    // A header past a cap gives a sprite with no frames and no size, so also no box of the size it claims
    const bool accepted =
        withinCaps(headerValues[FRAMES_KEYWORD], headerValues[WIDTH_KEYWORD], headerValues[HEIGHT_KEYWORD]);
    const int width = accepted ? headerValues[WIDTH_KEYWORD] : 0;
    const int height = accepted ? headerValues[HEIGHT_KEYWORD] : 0;
    const int frames = accepted && headerValues[FRAMES_KEYWORD] > 0 ? headerValues[FRAMES_KEYWORD] : 0;
    if (!accepted)
        findings.add(LoadProblem::BadHeader, 0, "frames, width or height past the limits: the sprite is left empty");
    if (header != Found::Nothing)
    {
        for (const char* keyword : {FRAMES_KEYWORD, WIDTH_KEYWORD, HEIGHT_KEYWORD})
            if (accepted && headerValues[keyword] <= 0)
                findings.add(LoadProblem::BadHeader, 0,
                             std::string("no ") + keyword + " above 0 in the header: the sprite shows nothing");
        if (!colorGiven)
            findings.add(LoadProblem::BadHeader, 0, "no color in the header: the frames draw as black cells");
    }
    auto sprite = std::make_unique<Sprite>(frames);

    // Every pass over the body offers the same frames and the sprite refuses all once full, so
    // offering them round and round until it is full gives what `frames` passes would. The
    // repeats count towards the characters kept in all too.
    const std::vector<std::string> texts =
        readFrameTexts(stream, frames, width, height, lineNumber, findings, header != Found::Nothing);
    forEachSectionLine(stream, FOOTER_TAG, lineNumber,
                       [&](const std::string& line) { checkFooterLine(line, lineNumber, findings); });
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
