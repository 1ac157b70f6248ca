// Start-ups that only a process's first start-up can show: the game without a sound device, and
// with its font missing or junk. Each test needs a process that has not opened the audio device or
// the window yet, so these live apart from the other game tests (ctest runs each test in a
// process of its own).
#include "DisplayManager.h"
#include "GameDriver.h"
#include "GameFixture.h"
#include "GameSetup.h"
#include "GameStart.h"
#include "NoSoundDevices.h"
#include "PlayedLevel.h"
#include "ResourceManager.h"
#include "Screen.h"
#include "Sound.h"
#include "SpriteFiles.h"
#include "TempFolder.h"
#include "WorldManager.h"
#include "utility.h"

#include <SFML/Graphics.hpp>
#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <string>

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
