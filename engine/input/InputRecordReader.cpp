#include "InputRecordReader.h"

#include "inputRecordingFormat.h"
#include "systemFiles.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace
{
// Longest number the format writes: a float's nine digits with sign, point and exponent
constexpr std::size_t MAX_NUMBER_CHARS = 24;
// Longest whole number read anywhere (version, step count, key): more digits are absurd
constexpr std::size_t MAX_DIGITS = 9;
// Longest text of a header line (what made the recording, the data's fingerprint)
constexpr std::size_t MAX_HEADER_TEXT = 200;

struct Text
{
    const char* begin;
    const char* end;
    std::size_t size() const { return static_cast<std::size_t>(end - begin); }
    std::string str() const { return std::string(begin, end); }
};

// A non-negative or negative whole number of at most MAX_DIGITS digits, the whole text
bool readInt(Text text, long* value)
{
    const char* at = text.begin;
    const bool negative = at != text.end && *at == '-';
    if (negative)
        ++at;
    const std::size_t digits = static_cast<std::size_t>(text.end - at);
    if (digits == 0 || digits > MAX_DIGITS)
        return false;
    long result = 0;
    for (; at != text.end; ++at)
    {
        if (*at < '0' || *at > '9')
            return false;
        result = result * 10 + (*at - '0');
    }
    *value = negative ? -result : result;
    return true;
}

// A finite decimal float within the format's range, the whole text
bool readCoordinate(Text text, float* value)
{
    if (text.size() == 0 || text.size() > MAX_NUMBER_CHARS)
        return false;
    char copy[MAX_NUMBER_CHARS + 1];
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        const char c = text.begin[i];
        if (std::strchr("0123456789+-.eE", c) == nullptr || c == '\0')
            return false;
        copy[i] = c;
    }
    copy[text.size()] = '\0';
    char* parsedTo = nullptr;
    const float result = std::strtof(copy, &parsedTo);
    if (parsedTo != copy + text.size() || !std::isfinite(result) || std::fabs(result) > InputRecordReader::MAX_CELL)
        return false;
    *value = result;
    return true;
}

// "x,y" as a screen cell
bool readCell(Text text, Vector* cell)
{
    const char* comma = std::find(text.begin, text.end, ',');
    float x = 0;
    float y = 0;
    if (comma == text.end || !readCoordinate({text.begin, comma}, &x) || !readCoordinate({comma + 1, text.end}, &y))
        return false;
    *cell = Vector(x, y);
    return true;
}

bool validKey(long value)
{
    return value >= static_cast<long>(Key::Space) && value <= static_cast<long>(Key::Num0) && value != 14;
}

bool validButton(long value)
{
    return value >= static_cast<long>(MouseButton::Left) && value <= static_cast<long>(MouseButton::Middle);
}

// One step's line into `input`; false with the reason in `why`
bool readStep(Text line, InputRecord* input, std::string* why)
{
    if (line.str() == RECORDING_IDLE_STEP)
        return true;
    if (line.size() == 0)
    {
        *why = "an empty step line";
        return false;
    }
    bool pointerGiven = false;
    const char* at = line.begin;
    while (true)
    {
        const char* tokenEnd = std::find(at, line.end, ' ');
        const Text token{at, tokenEnd};
        const Text body{token.begin + std::min<std::size_t>(1, token.size()), token.end};
        const char tag = token.size() > 0 ? *token.begin : ' ';
        long number = 0;
        bool good = false;
        switch (tag)
        {
        case 'p':
        case 'r':
            good = readInt(body, &number) && validKey(number) &&
                   static_cast<int>(input->queued.size()) < InputRecordReader::MAX_QUEUED;
            if (good)
                input->queueKey(static_cast<Key>(number),
                                tag == 'p' ? KeyboardAction::Pressed : KeyboardAction::Released);
            break;
        case 'm':
        {
            Vector cell;
            good = readCell(body, &cell) && static_cast<int>(input->queued.size()) < InputRecordReader::MAX_QUEUED;
            if (good)
                input->queueMouse(MouseAction::Moved, MouseButton::Undefined, cell);
            break;
        }
        case 'c':
        {
            // A button the engine does not name is clicked as Undefined (-1)
            const char* comma = std::find(body.begin, body.end, ',');
            Vector cell;
            good = comma != body.end && readInt({body.begin, comma}, &number) &&
                   (validButton(number) || number == static_cast<long>(MouseButton::Undefined)) &&
                   readCell({comma + 1, body.end}, &cell) &&
                   static_cast<int>(input->queued.size()) < InputRecordReader::MAX_QUEUED;
            if (good)
                input->queueMouse(MouseAction::Clicked, static_cast<MouseButton>(number), cell);
            break;
        }
        case 'h':
            good = readInt(body, &number) && validKey(number) && !input->isHeld(static_cast<Key>(number));
            if (good)
                input->heldKeys.push_back(static_cast<Key>(number));
            break;
        case 'b':
            good = readInt(body, &number) && validButton(number) && !input->isHeld(static_cast<MouseButton>(number));
            if (good)
                input->heldButtons.push_back(static_cast<MouseButton>(number));
            break;
        case 'a':
            good = !pointerGiven && readCell(body, &input->pointer);
            pointerGiven = true;
            break;
        default:
            break;
        }
        if (!good)
        {
            // Enough of the token to recognise it, never a whole line of junk
            std::string shown(token.begin, token.begin + std::min<std::size_t>(token.size(), 32));
            for (char& c : shown)
                if (c < ' ' || c > '~')
                    c = '?';
            *why = "bad token \"" + shown + "\"";
            return false;
        }
        if (tokenEnd == line.end)
            return true;
        at = tokenEnd + 1;
    }
}

// The line starting at `from`, without its line feed; `next` is where the following one starts,
// or npos when the text ends without a line feed
Text lineAt(const std::string& text, std::size_t from, std::size_t* next)
{
    const std::size_t feed = text.find('\n', from);
    *next = feed == std::string::npos ? std::string::npos : feed + 1;
    const std::size_t end = feed == std::string::npos ? text.size() : feed;
    return {text.data() + from, text.data() + end};
}

// A header line of the word, a space and a printable text of a sane length; the text goes to `rest`
bool readWordLine(Text line, const char* word, std::string* rest)
{
    const std::size_t wordSize = std::strlen(word);
    if (line.size() <= wordSize + 1 || line.size() > wordSize + 1 + MAX_HEADER_TEXT ||
        std::string(line.begin, line.begin + wordSize) != word || line.begin[wordSize] != ' ')
        return false;
    for (const char* at = line.begin + wordSize + 1; at != line.end; ++at)
        if (*at < ' ' || *at > '~')
            return false;
    if (rest != nullptr)
        *rest = std::string(line.begin + wordSize + 1, line.end);
    return true;
}
} // namespace

int InputRecordReader::open(const std::string& path)
{
    // Opened without waiting (a named pipe with no writer would hold the program before its
    // window), then taken only when what was opened is a plain file
    const int descriptor = openForReading(path);
    if (descriptor < 0)
        return refuse(std::string("cannot be opened (") + std::strerror(errno) + ")");
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(streamOf(descriptor, "rb"), std::fclose);
    if (file == nullptr)
    {
        const int error = errno;
        closeFile(descriptor);
        return refuse(std::string("cannot be opened (") + std::strerror(error) + ")");
    }
    const FileKind kind = kindOfOpenFile(descriptor, nullptr);
    if (kind == FileKind::Missing)
        return refuse(std::string("cannot be opened (") + std::strerror(errno) + ")");
    if (kind == FileKind::Folder)
        return refuse("is a folder");
    if (kind != FileKind::RegularFile)
        return refuse("is not a plain file");
    letReadsWait(descriptor);

    // Read no more than the largest file allowed, and one byte to tell that it is larger
    std::string contents;
    char chunk[64 * 1024];
    std::size_t count = 0;
    while ((count = std::fread(chunk, 1, sizeof chunk, file.get())) > 0)
    {
        contents.append(chunk, count);
        if (contents.size() > MAX_FILE_BYTES)
            return refuse("is larger than " + std::to_string(MAX_FILE_BYTES / (1024 * 1024)) + " MiB");
    }
    if (std::ferror(file.get()) != 0)
        return refuse("cannot be read");
    return parse(std::move(contents));
}

int InputRecordReader::parse(std::string contents)
{
    text.clear();
    cursor = 0;
    stepCount = 0;
    stepsRead = 0;
    cutShort = false;
    program.clear();
    dataFingerprint.clear();
    if (contents.size() > MAX_FILE_BYTES)
        return refuse("is larger than " + std::to_string(MAX_FILE_BYTES / (1024 * 1024)) + " MiB");

    // The magic line, then the version
    std::size_t next = 0;
    if (lineAt(contents, 0, &next).str() != RECORDING_MAGIC || next == std::string::npos)
        return refuse("is not an input recording");
    const Text versionLine = lineAt(contents, next, &next);
    long version = 0;
    if (!readWordLine(versionLine, RECORDING_VERSION_WORD, nullptr) ||
        !readInt({versionLine.begin + std::min(versionLine.size(), std::strlen(RECORDING_VERSION_WORD) + 1),
                  versionLine.end},
                 &version) ||
        next == std::string::npos)
        return refuse("has no version line");
    if (version < RECORDING_FIRST_VERSION || version > RECORDING_VERSION)
        return refuse("is of version " + std::to_string(version) + "; this program reads versions " +
                      std::to_string(RECORDING_FIRST_VERSION) + " to " + std::to_string(RECORDING_VERSION));
    int lineNumber = 2;
    std::string madeBy;
    std::string madeWith;
    if (version >= 2)
    {
        // What made it, and the fingerprint of the data it ran on
        if (next == contents.size() || !readWordLine(lineAt(contents, next, &next), RECORDING_PROGRAM_WORD, &madeBy) ||
            next == std::string::npos)
            return refuse("line 3: no program line");
        if (next == contents.size() || !readWordLine(lineAt(contents, next, &next), RECORDING_DATA_WORD, &madeWith) ||
            next == std::string::npos)
            return refuse("line 4: no data line");
        lineNumber = 4;
    }

    // Every step's line, checked, until the end line. A file that stops before it was cut short:
    // its whole step lines are kept, and a last line without its line feed is left out.
    const std::size_t firstStep = next;
    const std::string endPrefix = std::string(RECORDING_END_WORD) + " ";
    int steps = 0;
    bool cut = false;
    while (true)
    {
        if (next == std::string::npos || next == contents.size())
        {
            cut = true;
            break;
        }
        const Text line = lineAt(contents, next, &next);
        if (next == std::string::npos)
        {
            cut = true;
            break;
        }
        ++lineNumber;
        if (line.str().compare(0, endPrefix.size(), endPrefix) == 0)
        {
            long declared = 0;
            if (!readInt({line.begin + endPrefix.size(), line.end}, &declared) || declared < 0)
                return refuse("line " + std::to_string(lineNumber) + ": a bad end line");
            if (declared != steps)
                return refuse("declares " + std::to_string(declared) + " steps but holds " + std::to_string(steps));
            if (next != contents.size())
                return refuse("holds more after its end line");
            break;
        }
        if (steps >= MAX_STEPS)
            return refuse("holds more than " + std::to_string(MAX_STEPS) + " steps");
        InputRecord scratch;
        std::string why;
        if (!readStep(line, &scratch, &why))
            return refuse("line " + std::to_string(lineNumber) + ": " + why);
        ++steps;
    }

    text = std::move(contents);
    cursor = firstStep;
    stepCount = steps;
    cutShort = cut;
    program = std::move(madeBy);
    dataFingerprint = std::move(madeWith);
    fault.clear();
    return 0;
}

bool InputRecordReader::next(InputRecord& input)
{
    if (stepsRead >= stepCount)
        return false;
    std::size_t following = 0;
    const Text line = lineAt(text, cursor, &following);
    // Every line was checked when the recording was read
    InputRecord step;
    std::string ignored;
    readStep(line, &step, &ignored);
    input = std::move(step);
    cursor = following;
    ++stepsRead;
    return true;
}

int InputRecordReader::refuse(std::string why)
{
    cutShort = false;
    program.clear();
    dataFingerprint.clear();
    text.clear();
    cursor = 0;
    stepCount = 0;
    stepsRead = 0;
    fault = std::move(why);
    return -1;
}
