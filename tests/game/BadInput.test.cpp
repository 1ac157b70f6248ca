// The whole game in bad surroundings: its sound files missing or junk, no sound device, a font
// that is missing or junk, and a log that cannot be written. In each the game plays on.
#include "DisplayManager.h"
#include "GameDriver.h"
#include "GameFixture.h"
#include "GameSetup.h"
#include "GameStart.h"
#include "LogManager.h"
#include "NoSoundDevices.h"
#include "Player.h"
#include "ResourceManager.h"
#include "Screen.h"
#include "Sound.h"
#include "TempFolder.h"
#include "WorldManager.h"
#include "resourceTable.h"
#include "utility.h"

#include <SFML/Graphics.hpp>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
// The sound labels of the game's resource table, and its one music track
std::vector<const char*> soundLabels()
{
    std::vector<const char*> labels;
    for (const ResourceRow& row : RESOURCE_TABLE)
        if (row.kind == ResourceKind::Sound)
            labels.push_back(row.label);
    return labels;
}
const char* const MUSIC_LABEL = "Dungeon";

// Every byte value, NUL and line ends included, in a scrambled order
std::string binaryJunk()
{
    std::string junk;
    for (int i = 0; i < 4096; ++i)
        junk += static_cast<char>((i * 73 + 41) % 256);
    return junk;
}

// What a short stretch of play showed of the game's reactions
struct Played
{
    bool swung = false;
    int spellsLeft = -1;
    bool gnatSpawned = false;
};

// Starts a level from the start screen and plays it: walks, swings the sword, casts a spell and
// waits until the door has spawned a gnat. `afterStep` runs after every step.
Played playALevel(GameDriver& driver, const std::function<void()>& afterStep)
{
    Played seen;
    int enemies = 0;
    const auto step = [&]
    {
        driver.step();
        afterStep();
        seen.swung = seen.swung || countOfType("PlayerMelee") > 0;
        const int now = countOfType("Enemy");
        seen.gnatSpawned = seen.gnatSpawned || (enemies > 0 && now > enemies);
        enemies = now;
    };

    driver.press(Key::P);
    driver.release(Key::P);
    step();
    driver.press(Key::A);
    for (int i = 0; i < 5; ++i)
        step();
    driver.release(Key::A);
    driver.click(MouseButton::Left);
    step();
    driver.letGo(MouseButton::Left);
    // The spell waits out the stroke's cooldown
    for (int i = 0; i < 20; ++i)
        step();
    driver.moveMouse(Vector(10, 12));
    driver.click(MouseButton::Right);
    step();
    driver.letGo(MouseButton::Right);
    const auto* hero = static_cast<const Player*>(firstOfType("Player"));
    seen.spellsLeft = hero != nullptr ? hero->getSpells() : -1;
    // The door spawns its first gnat with its 101st step
    for (int i = 0; i < 100; ++i)
        step();
    return seen;
}

Played playALevel(GameDriver& driver)
{
    return playALevel(driver, [] {});
}

void expectTheGameReacted(const Played& seen)
{
    EXPECT_TRUE(seen.swung) << "the sword stroke came out";
    EXPECT_EQ(seen.spellsLeft, 4) << "the spell was cast";
    EXPECT_TRUE(seen.gnatSpawned) << "the door spawned a gnat";
}
} // namespace

// The resource table loaded in a folder where some sound files hold junk and the rest are missing
class SoundFilesMissingOrJunk : public GameFixture
{
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        ResourceManager& resources = ResourceManager::getInstance();
        for (const char* label : soundLabels())
            while (resources.unloadSound(label) == 0)
                ;
        while (resources.unloadMusic(MUSIC_LABEL) == 0)
            ;
        // No sprite files here: the table's sprite rows add empty sprites behind the loaded ones,
        // which no lookup reaches, since the first sprite of a label wins
        const TempFolder folder;
        folder.write("sounds/sword.wav", "RIFF but not really a wave file");
        folder.write("sounds/magic-spell.wav", binaryJunk());
        folder.write("sounds/spawn.wav", "");
        folder.write("sounds/dungeon.wav", binaryJunk());
        loadResources();
    }

    void TearDown() override
    {
        GameFixture::TearDown();
        // Later tests of this process get the game's own table back, each entry once: the empty
        // sprites loaded here go too, or a test that unloads a picture would find one of them
        reloadGameResources();
    }
};

TEST_F(SoundFilesMissingOrJunk, TheirLabelsAreAbsentAndTheGamePlaysOnSilently)
{
    ResourceManager& resources = ResourceManager::getInstance();
    for (const char* label : soundLabels())
        EXPECT_EQ(resources.getSound(label), nullptr) << label;
    EXPECT_EQ(resources.getMusic(MUSIC_LABEL), nullptr);

    populateWorld();
    ASSERT_EQ(countOfType("GameStart"), 1);
    GameDriver driver;
    expectTheGameReacted(playALevel(driver));
}

// The audio library chooses its output when the first audio object is made: the test hides every
// device before that, which works in a process that has made none yet (ctest runs each test in a
// process of its own)
class NoSoundDevice : public GameFixture
{
protected:
    void SetUp() override
    {
        noDevices.emplace();
        if (audioDeviceOpen())
            GTEST_SKIP() << "this process has opened the audio device already";
        GameFixture::SetUp();
    }

    void TearDown() override
    {
        GameFixture::TearDown();
        noDevices.reset();
    }

    std::optional<NoSoundDevices> noDevices;
};

TEST_F(NoSoundDevice, TheGamePlaysSilently)
{
    EXPECT_FALSE(audioDeviceOpen());
    ResourceManager& resources = ResourceManager::getInstance();
    // Decoding needs no device, so the labels are there; playing them does nothing (and the music's
    // stream is never asked anything, since without a device its answers are undefined)
    ASSERT_NE(resources.getSound("Sword"), nullptr);
    ASSERT_NE(resources.getMusic(MUSIC_LABEL), nullptr);

    populateWorld();
    GameDriver driver;
    expectTheGameReacted(playALevel(driver));
    for (const char* label : soundLabels())
    {
        const Sound* sound = resources.getSound(label);
        ASSERT_NE(sound, nullptr) << label;
        EXPECT_EQ(sound->getStatus(), sf::SoundSource::Status::Stopped) << label;
    }
}

// The display started in a folder whose font file is missing or junk. Each test opens the window,
// so it needs a process that has not opened it yet (ctest runs each test in a process of its own).
class BadFontWindow : public GameFixture
{
protected:
    void SetUp() override
    {
        if (displayStarted())
            GTEST_SKIP() << "this process has opened the window already";
        GameFixture::SetUp();
    }

    // Starts the display beside this font file (none when null), then plays the start screen and a
    // level, drawing every step: only black cell backgrounds reach the window
    void playWithFont(const std::string* font)
    {
        DisplayManager& display = DisplayManager::getInstance();
        {
            const TempFolder folder;
            if (font != nullptr)
                folder.write("vp-font.ttf", *font);
            EXPECT_EQ(display.startUp(), -1);
        }
        ASSERT_NE(display.getWindow(), nullptr) << "the window opens all the same";
        WorldManager& world = WorldManager::getInstance();
        const PixelArea wholeWindow(0, 0, display.getHorizontalPixels(), display.getVerticalPixels());

        // The title fills the view with yellow characters
        new GameStart;
        clearWindow();
        world.draw();
        EXPECT_EQ(litPixels(captureWindow(), wholeWindow), 0);
        display.swapBuffers();

        GameDriver driver;
        expectTheGameReacted(playALevel(driver,
                                        [&]
                                        {
                                            world.draw();
                                            display.swapBuffers();
                                        }));

        // The hero, three white characters in the middle of the view
        const Object* hero = firstOfType("Player");
        ASSERT_NE(hero, nullptr);
        clearWindow();
        world.draw();
        const sf::Image frame = captureWindow();
        EXPECT_EQ(pixelsOf(frame, wholeWindow, sf::Color::White), 0);
        const Vector onScreen = worldToView(hero->getPosition());
        const int column = static_cast<int>(onScreen.getX());
        const int row = static_cast<int>(onScreen.getY());
        for (int c = column - 1; c <= column + 1; ++c)
            EXPECT_EQ(litPixels(frame, cellPixels(c, row)), 0) << "column " << c;
        display.swapBuffers();
    }
};

TEST_F(BadFontWindow, AMissingFontLeavesEveryCharacterUndrawnWhileTheGamePlays)
{
    playWithFont(nullptr);
}

TEST_F(BadFontWindow, AJunkFontLeavesEveryCharacterUndrawnWhileTheGamePlays)
{
    const std::string junk = binaryJunk();
    playWithFont(&junk);
}

// A folder in the log's place cannot be opened as a file, even by root
class UnwritableLog : public GameFixture
{
protected:
    TempFolder folder;
};

TEST_F(UnwritableLog, TheGamePlaysOnAndEveryLineIsRefused)
{
    fs::create_directory("vesperine.log");
    vp::LogManager& log = vp::LogManager::getInstance();
    log.startUp();
    log.setFlush(true);

    new GameStart;
    GameDriver driver;
    int refused = 0;
    // The loop's own line every step; the hero adds one for each keyboard event
    expectTheGameReacted(playALevel(driver, [&] { refused += log.writeLog("In loop"); }));
    EXPECT_EQ(refused, driver.getStepCount());
    log.setFlush(true);
    log.shutDown();
    EXPECT_TRUE(fs::is_directory("vesperine.log"));
}
