// The whole game in bad surroundings: its sound files missing or junk, and a log that cannot be
// written. In each the game plays on. (Without a sound device or a font: FirstStartUp.test.cpp.)
#include "GameDriver.h"
#include "GameFixture.h"
#include "GameSetup.h"
#include "GameStart.h"
#include "LogManager.h"
#include "PlayedLevel.h"
#include "ResourceManager.h"
#include "SpriteFiles.h"
#include "TempFolder.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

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
