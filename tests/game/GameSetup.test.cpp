/*
 * Checks that the game's resource table and loaded resources agree with the project's data files.
 * Table rows must have unique labels per kind and unique files, every non-.md file under sprites
 * and sounds must appear, and the per-kind counts are fixed. Each loaded sprite, sound and music
 * is compared against a fresh load of its file. Other tests check case-sensitive labels and what
 * populateWorld creates and plays. The last tests read each effect's samples to check its length
 * and loudness against a table, and that the button press is loud enough relative to the loudest
 * effect.
 */
#include "GameSetup.h"

#include "GameDriver.h"
#include "GameFixture.h"
#include "ResourceManager.h"
#include "Sprite.h"
#include "WorldManager.h"
#include "resourceTable.h"
#include "sfmlCompat.h"
#include "sourceFolder.h"

#include <SFML/Audio.hpp>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <gtest/gtest.h>
#include <iterator>
#include <set>
#include <string>

namespace
{
using GameSetupTest = GameFixture;

const char* kindName(ResourceKind kind)
{
    switch (kind)
    {
    case ResourceKind::Sprite:
        return "sprite";
    case ResourceKind::Sound:
        return "sound";
    case ResourceKind::Music:
        return "music";
    }
    // Reached only for a kind value outside the three enumerators.
    return "?";
}

std::string inProject(const char* file)
{
    // Resource paths are resolved against the source folder, so the tests do not depend on the
    // working directory.
    return sourceFolder() + "/" + file;
}

/// Whether the sprite under `label` is the one read from `file`: same header and same frames.
void expectSpriteFrom(const char* label, const char* file)
{
    ResourceManager& resources = ResourceManager::getInstance();
    const char* const probe = "GameSetupProbe";
    // Loads the file under a throwaway probe label, compares header fields and every frame with
    // the loaded sprite, then unloads the probe.
    ASSERT_EQ(resources.loadSprite(inProject(file), probe), 0);
    const Sprite* loaded = resources.getSprite(label);
    const Sprite* fromFile = resources.getSprite(probe);
    ASSERT_NE(loaded, nullptr);
    ASSERT_NE(fromFile, nullptr);
    EXPECT_EQ(loaded->getFrameCount(), fromFile->getFrameCount());
    EXPECT_EQ(loaded->getWidth(), fromFile->getWidth());
    EXPECT_EQ(loaded->getHeight(), fromFile->getHeight());
    EXPECT_EQ(loaded->getColor(), fromFile->getColor());
    EXPECT_EQ(loaded->getSlowdown(), fromFile->getSlowdown());
    for (int i = 0; i < fromFile->getFrameCount(); ++i)
        EXPECT_EQ(loaded->getFrame(i).getText(), fromFile->getFrame(i).getText()) << "frame " << i;
    EXPECT_GT(loaded->getFrameCount(), 0);
    resources.unloadSprite(probe);
}

void expectSoundFrom(const char* label, const char* file)
{
    const Sound* sound = ResourceManager::getInstance().getSound(label);
    ASSERT_NE(sound, nullptr);
    sf::SoundBuffer fromFile;
    ASSERT_TRUE(fromFile.loadFromFile(inProject(file)));
    // Compares the buffer the sound plays with a fresh decode of the file, by sample count and
    // sample rate.
    const sf::Sound player = sound->getPlayer();
    const sf::SoundBuffer* buffer = soundBufferOf(player);
    ASSERT_NE(buffer, nullptr);
    EXPECT_EQ(buffer->getSampleCount(), fromFile.getSampleCount());
    EXPECT_EQ(buffer->getSampleRate(), fromFile.getSampleRate());
}

void expectMusicFrom(const char* label, const char* file)
{
    const Music* music = ResourceManager::getInstance().getMusic(label);
    ASSERT_NE(music, nullptr);
    ASSERT_NE(music->getStream(), nullptr);
    sf::Music fromFile;
    ASSERT_TRUE(fromFile.openFromFile(inProject(file)));
    // Music is compared by duration only, read from each stream.
    EXPECT_EQ(music->getStream()->getDuration(), fromFile.getDuration());
}

/// A sound file's length and loudness, as read from its samples.
struct Loudness
{
    // Set only when every sample of the file was read; stays false when the file won't open or
    // holds no samples.
    bool read = false;
    double seconds = 0;
    double rmsDb = 0; // root mean square of every sample, in decibels below full scale
};

Loudness loudnessOf(const char* file)
{
    Loudness found;
    sf::InputSoundFile input;
    if (!input.openFromFile(inProject(file)) || input.getSampleCount() == 0)
        return found;
    // Samples are read as 16-bit integers; dividing by 32768 below maps them into −1..1.
    std::vector<std::int16_t> samples(static_cast<std::size_t>(input.getSampleCount()));
    const auto count = static_cast<std::size_t>(input.read(samples.data(), samples.size()));
    double sumOfSquares = 0;
    for (std::size_t i = 0; i < count; ++i)
    {
        const double value = samples[i] / 32768.0;
        sumOfSquares += value * value;
    }
    found.read = count == samples.size();
    // Seconds are samples ÷ channels ÷ rate. For example, 14112 samples in stereo at 44100 Hz give
    // 14112 / 2 / 44100 = 0.16 s.
    found.seconds = static_cast<double>(count) / input.getChannelCount() / input.getSampleRate();
    // Decibels of the root mean square of all channels. A full-scale square wave gives 0 dB, and
    // half that amplitude gives about −6 dB.
    found.rmsDb = 20 * std::log10(std::sqrt(sumOfSquares / static_cast<double>(count)));
    return found;
}

// Every effect as the generator makes it: length and loudness
struct EffectFile
{
    const char* file;
    double seconds;
    double rmsDb;
};

// Expected length in seconds and RMS level in dB for each effect, matched below within 1 ms and
// 0.1 dB.
const EffectFile EFFECTS[] = {
    {"sounds/sword.wav", 0.160, -15.7},         {"sounds/magic-spell.wav", 0.400, -14.8},
    {"sounds/boss-magic-1.wav", 0.400, -20.3},  {"sounds/boss-magic-2.wav", 0.500, -10.7},
    {"sounds/boss-magic-3.flac", 0.450, -10.7}, {"sounds/player-death.wav", 0.800, -8.6},
    {"sounds/enemy-death.wav", 0.300, -19.2},   {"sounds/door-open.wav", 0.800, -16.8},
    {"sounds/button-press.wav", 0.500, -8.7},   {"sounds/powerup.wav", 0.400, -10.4},
    {"sounds/spawn.wav", 0.300, -16.3},         {"sounds/damage.wav", 0.200, -11.0},
};
} // namespace

// What the table must be, whatever its rows: each label once in its kind, each file a regular
// file of the project's data, every data file in it, and the counts the game is built around
TEST(ResourceTable, NamesEachLabelOnceAndEveryDataFileOfTheGame)
{
    std::set<std::pair<std::string, std::string>> labels;
    std::set<std::string> files;
    // One slot per kind, indexed by the kind's integer value.
    int counts[3] = {};
    for (const ResourceRow& row : RESOURCE_TABLE)
    {
        SCOPED_TRACE(std::string(row.label) + " <- " + row.file);
        // Labels are keyed with their kind, so the same label may appear once as a sprite and once
        // as a sound.
        EXPECT_TRUE(labels.emplace(kindName(row.kind), row.label).second) << "a label twice";
        EXPECT_TRUE(files.insert(row.file).second) << "a file twice";
        EXPECT_TRUE(std::filesystem::is_regular_file(inProject(row.file)));
        ++counts[static_cast<int>(row.kind)];
    }
    EXPECT_EQ(counts[static_cast<int>(ResourceKind::Sprite)], 27);
    EXPECT_EQ(counts[static_cast<int>(ResourceKind::Sound)], 12);
    EXPECT_EQ(counts[static_cast<int>(ResourceKind::Music)], 1);

    // No data file of the game is left out of the table
    for (const char* folder : {"sprites", "sounds"})
        for (const auto& entry : std::filesystem::directory_iterator(inProject(folder)))
        {
            const std::string name = std::string(folder) + "/" + entry.path().filename().string();
            // Markdown files in the data folders are exempt; every other file must be some row's
            // file.
            if (entry.path().extension() != ".md")
            {
                EXPECT_EQ(files.count(name), 1u) << name << " is in no row";
            }
        }
}

TEST_F(GameSetupTest, EveryLabelOfTheTableResolvesToItsFile)
{
    for (const ResourceRow& row : RESOURCE_TABLE)
    {
        SCOPED_TRACE(std::string(row.label) + " <- " + row.file);
        switch (row.kind)
        {
        case ResourceKind::Sprite:
            expectSpriteFrom(row.label, row.file);
            break;
        case ResourceKind::Sound:
            expectSoundFrom(row.label, row.file);
            break;
        case ResourceKind::Music:
            expectMusicFrom(row.label, row.file);
            break;
        }
    }
}

TEST_F(GameSetupTest, LabelsAreCaseSensitiveSoPlayerIsNoSprite)
{
    ResourceManager& resources = ResourceManager::getInstance();

    // Label lookup is case-sensitive: the sprite is "player" in lower case, so "Player" finds
    // nothing.
    EXPECT_EQ(resources.getSprite("Player"), nullptr);
    EXPECT_NE(resources.getSprite("player"), nullptr);
    EXPECT_EQ(resources.getSprite("gameover"), nullptr);
    EXPECT_EQ(resources.getSound("sword"), nullptr);
    EXPECT_EQ(resources.getMusic("dungeon"), nullptr);
}

TEST_F(GameSetupTest, PopulateWorldCreatesOneStartScreen)
{
    populateWorld();
    // The theme is stopped so its playback does not run on past this test.
    ResourceManager::getInstance().getMusic("Dungeon")->stop();

    EXPECT_EQ(WorldManager::getInstance().objectsOfType("all").getCount(), 1);
    EXPECT_EQ(countOfType("GameStart"), 1);
}

class GameSetupAudio : public GameSetupTest
{
protected:
    void SetUp() override
    {
        GameSetupTest::SetUp();
        if (!audioDeviceOpen())
            GTEST_SKIP() << "no audio device";
    }
};

TEST_F(GameSetupAudio, PopulateWorldStartsTheDungeonThemeLooping)
{
    populateWorld();
    const sf::Music* theme = ResourceManager::getInstance().getMusic("Dungeon")->getStream();

    EXPECT_EQ(theme->getStatus(), sf::SoundSource::Status::Playing);
    // The theme must be set to loop, not only be playing at the start.
    EXPECT_TRUE(isSourceLooping(*theme));
    ResourceManager::getInstance().getMusic("Dungeon")->stop();
}

TEST(SoundFiles, EveryEffectHasItsLengthAndLoudness)
{
    // The effects table has 12 rows, one for each of the 12 sound rows the resource table is
    // required to have.
    ASSERT_EQ(std::size(EFFECTS), 12U) << "one row per effect of the resource table";
    for (const EffectFile& effect : EFFECTS)
    {
        SCOPED_TRACE(effect.file);
        const Loudness found = loudnessOf(effect.file);
        ASSERT_TRUE(found.read);
        EXPECT_NEAR(found.seconds, effect.seconds, 0.001);
        EXPECT_NEAR(found.rmsDb, effect.rmsDb, 0.1);
    }
}

TEST(SoundFiles, AButtonPressIsHeardOverTheFight)
{
    // A press opens the way on: it lasts long enough to notice and is no quieter than 6 dB
    // below the loudest effect
    double loudest = -100;
    for (const EffectFile& effect : EFFECTS)
        loudest = std::max(loudest, loudnessOf(effect.file).rmsDb);
    const Loudness press = loudnessOf("sounds/button-press.wav");
    ASSERT_TRUE(press.read);
    EXPECT_GE(press.seconds, 0.4);
    // With the loudest effect at −8.6 dB, the press must reach −14.6 dB or more; its table level
    // is −8.7.
    EXPECT_GE(press.rmsDb, loudest - 6);
}
