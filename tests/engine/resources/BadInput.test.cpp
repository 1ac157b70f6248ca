// Bad input to the engine, each with one clear outcome and none a crash: malformed sprite files,
// every input that ever crashed the sprite reader, cut-short audio files, a full world and a full
// deletion queue.
#include "AudioFiles.h"
#include "EventStep.h"
#include "GameManager.h"
#include "Music.h"
#include "ObjectList.h"
#include "ObjectListIterator.h"
#include "Recorder.h"
#include "ResourceManager.h"
#include "Sound.h"
#include "Sprite.h"
#include "SpriteFiles.h"
#include "SpriteReader.h"
#include "TempFolder.h"
#include "WorldFixture.h"
#include "WorldManager.h"
#include "sfmlCompat.h"
#include "sourceFolder.h"

#include <SFML/Audio.hpp>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
constexpr int MAX_FRAMES = ResourceManager::MAX_SPRITE_FRAMES;

const std::string GOOD_HEADER = "frames 2\nwidth 3\nheight 1\ncolor red\n";
const std::string GOOD_BODY = "abc\nend\ndef\nend\n";
constexpr Color NO_COLOR = Color::Undefined;

// A sprite file of these header lines over the good body
std::string withHeader(const std::string& header)
{
    return spriteFile(header, GOOD_BODY);
}

std::string replaced(std::string text, char from, char to)
{
    for (char& c : text)
        if (c == from)
            c = to;
    return text;
}

std::string millionEndLines()
{
    std::string body = "a\n";
    body.reserve(4'000'002);
    for (int i = 0; i < 1'000'000; ++i)
        body += "end\n";
    return body;
}

// Draws every frame, and one index on each side of them (no window: the cells go nowhere)
void drawEveryFrame(const Sprite& sprite)
{
    for (int i = -1; i <= sprite.getFrameCount(); ++i)
        sprite.draw(i, Vector(40, 12));
}

// Works in a temporary folder; loads each sprite file as the sprite "Bad" and unloads it afterwards
class BadFile : public ::testing::Test
{
protected:
    void TearDown() override
    {
        while (resources.unloadSprite("Bad") == 0)
            ;
    }

    const Sprite* load(const std::string& path)
    {
        while (resources.unloadSprite("Bad") == 0)
            ;
        if (resources.loadSprite(path, "Bad") != 0)
            return nullptr;
        return resources.getSprite("Bad");
    }

    ResourceManager& resources = ResourceManager::getInstance();
    TempFolder folder;
};

using BadSpriteFile = BadFile;

struct BadSpriteCase
{
    const char* what;
    std::string contents;
    // The sprite the reader makes of it
    std::vector<std::string> texts;
    int width;
    int height;
    Color color;
};
} // namespace

TEST_F(BadSpriteFile, EachMalformedFileGivesTheSpriteTheReadersRulesMake)
{
    const std::string good = spriteFile(GOOD_HEADER, GOOD_BODY);
    const std::string pastTheCap = withHeader("frames " + std::to_string(MAX_FRAMES + 1) + "\n");
    const std::string hugeFrames = withHeader("frames 1\nwidth 2147483647\nheight 2147483647\n");
    const std::string endFlood = spriteFile("frames 3\nwidth 1\nheight 1\n", millionEndLines());
    const std::string openHeader = "<HEADER>\n" + GOOD_HEADER + "<BODY>\n" + GOOD_BODY + "</BODY>\n";
    const BadSpriteCase cases[] = {
        {"an empty file", "", {}, 0, 0, NO_COLOR},
        {"binary junk", binaryJunk(), {}, 0, 0, NO_COLOR},
        // A carriage return alone ends no line: the whole file is one line, which starts no section
        {"carriage returns only", replaced(good, '\n', '\r'), {}, 0, 0, NO_COLOR},
        {"a negative frame count", withHeader("frames -2\nwidth 3\nheight 1\n"), {}, 3, 1, NO_COLOR},
        // Nothing checks rows against the sizes; such a frame simply draws no cell
        {"a negative width and height", withHeader("frames 1\nwidth -3\nheight -1\n"), {"abc"}, -3, -1, NO_COLOR},
        {"one frame more than the cap", pastTheCap, {}, 0, 0, NO_COLOR},
        // A header past a cap keeps no size either, so its box is no larger than nothing
        {"an enormous frame count", withHeader("frames 2147483647\nwidth 3\nheight 1\n"), {}, 0, 0, NO_COLOR},
        {"a frame count past the int range", withHeader("frames 99999999999999999999\n"), {}, 0, 0, NO_COLOR},
        {"an enormous width and height", hugeFrames, {}, 0, 0, NO_COLOR},
        {"more cells than the cap", withHeader("frames 256\nwidth 256\nheight 256\n"), {}, 0, 0, NO_COLOR},
        {"a million end lines", endFlood, {"a", "", ""}, 1, 1, NO_COLOR},
        {"no body section", "<HEADER>\n" + GOOD_HEADER + "</HEADER>\n", {"", ""}, 3, 1, Color::Red},
        {"no header section", "<BODY>\n" + GOOD_BODY + "</BODY>\n", {}, 0, 0, NO_COLOR},
        // The header then runs to the end of the file and swallows the body's lines
        {"a header without its end line", openHeader, {"", ""}, 3, 1, Color::Red},
        {"a file cut off inside the body", good.substr(0, good.find("def") + 2), {"abc", "de"}, 3, 1, Color::Red},
        {"a file cut off inside the header", good.substr(0, good.find("height") + 3), {"", ""}, 3, 0, NO_COLOR},
        // Only a carriage return before a line feed ends with the line
        {"a lone carriage return at the very end",
         "<HEADER>\nframes 1\nwidth 3\nheight 1\n</HEADER>\n<BODY>\nab\r",
         {"ab\r"},
         3,
         1,
         NO_COLOR},
    };
    for (const BadSpriteCase& row : cases)
    {
        SCOPED_TRACE(row.what);
        std::istringstream stream(row.contents);
        const std::unique_ptr<Sprite> sprite = SpriteReader::read(stream);
        ASSERT_NE(sprite, nullptr) << "a malformed file still gives a sprite";
        EXPECT_EQ(frameTexts(*sprite), row.texts);
        EXPECT_EQ(sprite->getWidth(), row.width);
        EXPECT_EQ(sprite->getHeight(), row.height);
        EXPECT_EQ(sprite->getColor(), row.color);
        drawEveryFrame(*sprite);
    }
}

TEST_F(BadSpriteFile, EveryInputThatEverCrashedTheReaderLoadsWithinTheCaps)
{
    // Inputs that crashed a reader without its caps, and every crash the fuzzer finds, under any name
    const fs::path regressions = fs::path(sourceFolder()) / "tests" / "fuzz" / "regressions";
    int checked = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(regressions))
    {
        if (!entry.is_regular_file())
            continue;
        SCOPED_TRACE(entry.path().filename().string());
        const Sprite* sprite = load(entry.path().string());
        ASSERT_NE(sprite, nullptr);
        EXPECT_GE(sprite->getFrameCount(), 0);
        EXPECT_LE(sprite->getFrameCount(), MAX_FRAMES);
        if (sprite->getFrameCount() > 0)
        {
            EXPECT_LE(sprite->getWidth(), ResourceManager::MAX_SPRITE_WIDTH);
            EXPECT_LE(sprite->getHeight(), ResourceManager::MAX_SPRITE_HEIGHT);
        }
        drawEveryFrame(*sprite);
        ++checked;
    }
    EXPECT_GT(checked, 0) << "no regression inputs in " << regressions;
}

namespace
{
// A 16-bit mono wave file whose header declares two seconds of tone while it holds only `kept` of them
void writeCutShortWave(const std::string& name, float kept)
{
    const std::size_t declared = toneSamples(2.0f);
    ASSERT_TRUE(writeTone(name, declared));
    const std::uintmax_t header = fs::file_size(name) - 2 * declared;
    fs::resize_file(name, header + 2 * toneSamples(kept));
}

using BadAudioFileAudio = BadFile;
} // namespace

TEST_F(BadAudioFileAudio, ACutShortWaveIsRefusedAsAnEffectAndStreamsWhatItHolds)
{
    const struct
    {
        const char* name;
        float kept;
    } cases[] = {{"half.wav", 0.5f}, {"header-only.wav", 0.0f}};
    for (const auto& row : cases)
    {
        SCOPED_TRACE(row.name);
        writeCutShortWave(row.name, row.kept);
        const char* name = row.name;

        // An effect is read whole, and the audio library refuses a file short of what it declares
        EXPECT_EQ(resources.loadSound(name, "cut short"), -1);
        EXPECT_EQ(resources.getSound("cut short"), nullptr);
        Sound effect;
        EXPECT_EQ(effect.load(name), -1);
        EXPECT_EQ(soundBufferOf(effect.getPlayer()), nullptr);

        // Music is read while it plays: it plays the samples there are and stops at the end of the file
        Music music;
        ASSERT_EQ(music.load(name), 0);
        music.play(false);
        const sf::Time halfway = sf::seconds(row.kept / 2);
        EXPECT_TRUE(eventually([&] { return music.getStream()->getPlayingOffset() >= halfway; }));
        EXPECT_TRUE(eventually([&] { return music.getStream()->getStatus() == sf::SoundSource::Status::Stopped; }));
    }
}

namespace
{
using FullWorld = WorldFixture;

WorldManager& world()
{
    return WorldManager::getInstance();
}

// Fills the world with `count` plain objects, which the fixture deletes afterwards
void fillWorld(int count)
{
    for (int i = 0; i < count; ++i)
        new Object;
}
} // namespace

TEST_F(FullWorld, TheObjectPastFiveThousandIsNeverMovedDrawnOrSentEventsAndStepsStillRun)
{
    fillWorld(ObjectList::MAX_OBJECTS - 1);
    auto* last = new Recorder("Last");
    // Inside the view and moving: registered, it would be sent the step, moved and drawn
    auto* extra = new Recorder("Extra", Vector(10, 10));
    extra->setVelocity(Vector(1, 0));
    EXPECT_EQ(world().objectsOfType("all").getCount(), ObjectList::MAX_OBJECTS);
    EXPECT_EQ(world().objectsOfType("Extra").getCount(), 0);

    // Three steps of the engine's own loop, drawn as the window draws them
    GameManager& game = GameManager::getInstance();
    const int firstStep = game.getStepCount();
    for (int step = 0; step < 3; ++step)
        game.step();
    ASSERT_EQ(last->events.size(), 3U);
    EXPECT_EQ(last->events.back().stepCount, firstStep + 2);
    EXPECT_TRUE(extra->events.empty());
    EXPECT_EQ(extra->draws, 0);
    EXPECT_EQ(extra->getPosition(), Vector(10, 10));
    // Never registered, so the world never deletes it
    delete extra;
}

TEST_F(FullWorld, AFullDeletionQueueRefusesAndTheObjectStaysInTheGame)
{
    fillWorld(ObjectList::MAX_OBJECTS - 1);
    auto* keeper = new Recorder("Keeper");
    // The queue does not ask whether an entry is in the world: one outside it fills the last place
    auto* outsider = new Object;
    const ObjectList all = world().objectsOfType("all");
    ASSERT_EQ(world().markForDelete(outsider), 0);
    for (ObjectListIterator it(&all); !it.isDone(); it.next())
    {
        if (it.currentObject() != keeper)
        {
            ASSERT_EQ(world().markForDelete(it.currentObject()), 0);
        }
    }

    EXPECT_EQ(world().markForDelete(keeper), -1);
    world().update();
    ASSERT_EQ(world().objectsOfType("all").getCount(), 1);
    EXPECT_EQ(world().objectsOfType("Keeper").getCount(), 1);
    const EventStep tick(1);
    EXPECT_EQ(world().onEvent(&tick), 1);
    EXPECT_EQ(keeper->ofType(STEP_EVENT).size(), 1u);
}
