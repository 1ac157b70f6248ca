#include "ResourceManager.h"

#include "Sprite.h"
#include "spriteKeywords.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <utility>

namespace
{
// A section keeps at most this many bytes (each line counted with its line end); later lines are dropped
constexpr std::size_t MAX_SECTION_BYTES = 1 << 20;

// Colour names in the order they are tested
const std::pair<const char*, Color> COLOR_NAMES[] = {
    {"black", Color::Black},   {"blue", Color::Blue}, {"red", Color::Red},     {"green", Color::Green},
    {"yellow", Color::Yellow}, {"cyan", Color::Cyan}, {"white", Color::White}, {"magenta", Color::Magenta},
};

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

// One header line: the first word that starts with an integer, and a colour name after "color"
void readHeaderLine(const std::string& line, std::map<std::string, int>& headerValues)
{
    const std::size_t space = line.find(' ');
    const std::string firstPart = space == std::string::npos ? line : line.substr(0, space);
    const std::string secondPart = space == std::string::npos ? line : line.substr(space + 1);

    std::istringstream words(line);
    std::string word;
    int value = 0;
    while (words >> word)
    {
        if (leadingInteger(word, value))
        {
            headerValues[firstPart] = value;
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
            headerValues[firstPart] = static_cast<int>(color);
            return;
        }
    }
}

bool withinCaps(int frames, int width, int height)
{
    return frames >= 0 && frames <= ResourceManager::MAX_SPRITE_FRAMES && width <= ResourceManager::MAX_SPRITE_WIDTH &&
           height <= ResourceManager::MAX_SPRITE_HEIGHT;
}

// The frames one pass over the body offers: each text closed by an "end" line, then the text after the
// last one. Stops once `wanted` are found, since later ones are never taken.
std::vector<std::string> frameTexts(const std::vector<std::string>& body, int wanted)
{
    std::vector<std::string> texts;
    std::string frameString;
    for (const std::string& line : body)
    {
        if (static_cast<int>(texts.size()) >= wanted)
            return texts;
        if (toLowerCase(line) == END_FRAME_LINE)
        {
            texts.push_back(frameString);
            frameString.clear();
        }
        else
        {
            frameString += line;
        }
    }
    texts.push_back(frameString);
    return texts;
}
} // namespace

std::vector<std::string> readSection(std::istream& stream, const std::string& tag)
{
    const std::string startLine = "<" + tag + ">";
    const std::string endLine = "</" + tag + ">";
    std::vector<std::string> lines;
    std::size_t bytes = 0;
    bool inside = false;
    std::string line;
    // A section cut short by the end of the file yields the lines read so far
    while (std::getline(stream, line))
    {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!inside && line == startLine)
        {
            inside = true;
            continue;
        }
        if (inside && line == endLine)
            return lines;
        // Count the line end too, so a flood of empty lines is bounded as well
        if (inside && bytes + line.size() + 1 <= MAX_SECTION_BYTES)
        {
            bytes += line.size() + 1;
            lines.push_back(line);
        }
    }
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

ResourceManager& ResourceManager::getInstance()
{
    static ResourceManager instance;
    return instance;
}

ResourceManager::~ResourceManager()
{
    for (int i = 0; i < spriteCount; ++i)
        delete sprites[static_cast<std::size_t>(i)];
}

int ResourceManager::startUp()
{
    spriteCount = 0;
    soundCount = 0;
    musicCount = 0;
    return 0;
}

int ResourceManager::loadSprite(std::string filename, std::string label)
{
    if (spriteCount >= MAX_SPRITES)
        return -1;

    // Read the three sections in order; a file that does not open gives empty ones
    std::vector<std::string> head;
    std::vector<std::string> body;
    std::ifstream file(filename);
    if (file.is_open())
    {
        head = readSection(file, HEADER_TAG);
        body = readSection(file, BODY_TAG);
        readSection(file, FOOTER_TAG);
    }

    std::map<std::string, int> headerValues = {
        {WIDTH_KEYWORD, 0}, {HEIGHT_KEYWORD, 0}, {COLOR_KEYWORD, -1}, {SLOWDOWN_KEYWORD, 0}, {FRAMES_KEYWORD, 0},
    };
    for (const std::string& line : head)
        readHeaderLine(line, headerValues);

    const int width = headerValues[WIDTH_KEYWORD];
    const int height = headerValues[HEIGHT_KEYWORD];
    const int frames = withinCaps(headerValues[FRAMES_KEYWORD], width, height) ? headerValues[FRAMES_KEYWORD] : 0;
    auto* sprite = new Sprite(frames);

    // Every pass over the body offers the same frames and the sprite refuses all once full, so
    // offering them round and round until it is full gives what `frames` passes would
    if (frames > 0)
    {
        const std::vector<std::string> texts = frameTexts(body, frames);
        for (int i = 0; i < frames; ++i)
            sprite->pushFrame(Frame(width, height, texts[static_cast<std::size_t>(i) % texts.size()]));
    }

    sprite->setLabel(label);
    sprite->setColor(toColor(headerValues[COLOR_KEYWORD]));
    sprite->setHeight(height);
    sprite->setSlowdown(headerValues[SLOWDOWN_KEYWORD]);
    sprite->setWidth(width);
    sprites[static_cast<std::size_t>(spriteCount)] = sprite;
    ++spriteCount;
    return 0;
}

int ResourceManager::unloadSprite(std::string label)
{
    for (int i = 0; i < spriteCount; ++i)
    {
        Sprite* sprite = sprites[static_cast<std::size_t>(i)];
        if (sprite == nullptr || sprite->getLabel() != label)
            continue;
        delete sprite;
        for (int j = i; j < spriteCount - 1; ++j)
            sprites[static_cast<std::size_t>(j)] = sprites[static_cast<std::size_t>(j + 1)];
        --spriteCount;
        sprites[static_cast<std::size_t>(spriteCount)] = nullptr;
        return 0;
    }
    return -1;
}

Sprite* ResourceManager::getSprite(std::string label) const
{
    for (int i = 0; i < spriteCount; ++i)
    {
        Sprite* sprite = sprites[static_cast<std::size_t>(i)];
        if (sprite != nullptr && sprite->getLabel() == label)
            return sprite;
    }
    return nullptr;
}

int ResourceManager::loadSound(std::string filename, std::string label)
{
    if (soundCount >= MAX_SOUNDS)
        return -1;
    Sound& record = sounds[static_cast<std::size_t>(soundCount)];
    if (record.load(std::move(filename)) != 0)
        return -1;
    record.setLabel(std::move(label));
    ++soundCount;
    return 0;
}

int ResourceManager::unloadSound(std::string label)
{
    for (int i = 0; i < soundCount; ++i)
    {
        if (sounds[static_cast<std::size_t>(i)].getLabel() != label)
            continue;
        // Each later record takes over the next one's data and label
        for (int j = i; j < soundCount - 1; ++j)
            sounds[static_cast<std::size_t>(j)] = sounds[static_cast<std::size_t>(j + 1)];
        --soundCount;
        // Empty the freed record, so that it gives its audio-device source back
        sounds[static_cast<std::size_t>(soundCount)] = Sound();
        return 0;
    }
    return -1;
}

Sound* ResourceManager::getSound(std::string label)
{
    for (int i = 0; i < soundCount; ++i)
        if (sounds[static_cast<std::size_t>(i)].getLabel() == label)
            return &sounds[static_cast<std::size_t>(i)];
    return nullptr;
}

int ResourceManager::loadMusic(std::string filename, std::string label)
{
    if (musicCount >= MAX_MUSICS)
        return -1;
    if (label.empty())
        return -1;
    Music& record = musics[static_cast<std::size_t>(musicCount)];
    if (record.load(std::move(filename)) != 0)
        return -1;
    record.setLabel(std::move(label));
    ++musicCount;
    return 0;
}

int ResourceManager::unloadMusic(std::string label)
{
    if (label.empty())
        return -1;
    for (int i = 0; i < musicCount; ++i)
    {
        Music& record = musics[static_cast<std::size_t>(i)];
        if (record.getLabel() != label)
            continue;
        record.setLabel("");
        record.stop();
        // Records never move (a stream plays from its own thread), so their streams shift down instead
        for (int j = i; j < musicCount - 1; ++j)
            musics[static_cast<std::size_t>(j)].swap(musics[static_cast<std::size_t>(j + 1)]);
        --musicCount;
        // Close the removed stream, so that it gives its file and audio-device source back
        Music closed;
        musics[static_cast<std::size_t>(musicCount)].swap(closed);
        return 0;
    }
    return -1;
}

Music* ResourceManager::getMusic(std::string label)
{
    if (label.empty())
        return nullptr;
    for (int i = 0; i < musicCount; ++i)
        if (musics[static_cast<std::size_t>(i)].getLabel() == label)
            return &musics[static_cast<std::size_t>(i)];
    return nullptr;
}
