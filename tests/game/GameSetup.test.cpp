#include "GameSetup.h"

#include "GameDriver.h"
#include "GameFixture.h"
#include "ResourceManager.h"
#include "Sprite.h"
#include "WorldManager.h"
#include "sfmlCompat.h"

#include <SFML/Audio.hpp>
#include <gtest/gtest.h>
#include <string>

namespace
{
using GameSetupTest = GameFixture;

enum class Kind
{
    Sprite,
    Sound,
    Music,
};

struct Row
{
    Kind kind;
    const char* label;
    const char* file;
};

// The game's resource table, row by row
const Row RESOURCES[] = {
    {Kind::Sprite, "Enemy", "sprites/enemy-spr.txt"},
    {Kind::Sprite, "Wall", "sprites/wall-spr.txt"},
    {Kind::Sprite, "Wall-H-50", "sprites/wall-h-50-spr.txt"},
    {Kind::Sprite, "Wall-V-25", "sprites/wall-v-25-spr.txt"},
    {Kind::Sprite, "player", "sprites/ship-spr.txt"},
    {Kind::Sprite, "Coord", "sprites/coord-spr.txt"},
    {Kind::Sprite, "Wall-V-20", "sprites/wall-v-20-spr.txt"},
    {Kind::Sprite, "Wall-V-15", "sprites/wall-v-15-spr.txt"},
    {Kind::Sprite, "Wall-H-30", "sprites/wall-h-30-spr.txt"},
    {Kind::Sprite, "Wall-H-34", "sprites/wall-h-34-spr.txt"},
    {Kind::Sprite, "Wall-V-10", "sprites/wall-v-10-spr.txt"},
    {Kind::Sprite, "Door", "sprites/door-spr.txt"},
    {Kind::Sprite, "Button", "sprites/button-spr.txt"},
    {Kind::Sprite, "Bullet1", "sprites/bullet1-spr.txt"},
    {Kind::Sprite, "Bullet2", "sprites/bullet2-spr.txt"},
    {Kind::Sprite, "Bullet3", "sprites/bullet3-spr.txt"},
    {Kind::Sprite, "Boss", "sprites/boss-spr.txt"},
    {Kind::Sprite, "Melee", "sprites/ship-melee-spr.txt"},
    {Kind::Sprite, "GameStart", "sprites/gamestart-spr.txt"},
    {Kind::Sprite, "Instructions", "sprites/gameinstructions-spr.txt"},
    {Kind::Sprite, "GameOver", "sprites/gameover-spr.txt"},
    {Kind::Sprite, "GameWon", "sprites/gamewon-spr.txt"},
    {Kind::Music, "Dungeon", "sounds/dungeon.wav"},
    {Kind::Sound, "Sword", "sounds/sword.wav"},
    {Kind::Sound, "Spell", "sounds/magic-spell.wav"},
    {Kind::Sound, "BM1", "sounds/boss-magic-1.wav"},
    {Kind::Sound, "BM2", "sounds/boss-magic-2.wav"},
    {Kind::Sound, "PlayerDeath", "sounds/player-death.wav"},
    {Kind::Sound, "EnemyDeath", "sounds/enemy-death.wav"},
    {Kind::Sound, "BM3", "sounds/boss-magic-3.flac"},
    {Kind::Sound, "DoorOpen", "sounds/door-open.wav"},
    {Kind::Sound, "ButtonPress", "sounds/button-press.wav"},
    {Kind::Sound, "PowerUp", "sounds/powerup.wav"},
    {Kind::Sprite, "P-UP-R", "sprites/power-up-recharge-spr.txt"},
    {Kind::Sound, "Spawn", "sounds/spawn.wav"},
    {Kind::Sound, "Damage", "sounds/damage.wav"},
    {Kind::Sprite, "Gnat", "sprites/gnat-spr.txt"},
    {Kind::Sprite, "P-UP-H", "sprites/power-up-heal-spr.txt"},
    {Kind::Sprite, "Mosquito", "sprites/mosquito-spr.txt"},
};

std::string inProject(const char* file)
{
    return std::string(VP_SOURCE_DIR) + "/" + file;
}

/// Whether the sprite under `label` is the one read from `file`: same header and same frames.
void expectSpriteFrom(const char* label, const char* file)
{
    ResourceManager& resources = ResourceManager::getInstance();
    const char* const probe = "GameSetupProbe";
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
    EXPECT_EQ(music->getStream()->getDuration(), fromFile.getDuration());
}
} // namespace

TEST_F(GameSetupTest, EveryLabelOfTheTableResolvesToItsFile)
{
    int sprites = 0;
    int sounds = 0;
    int musics = 0;
    for (const Row& row : RESOURCES)
    {
        SCOPED_TRACE(std::string(row.label) + " <- " + row.file);
        switch (row.kind)
        {
        case Kind::Sprite:
            expectSpriteFrom(row.label, row.file);
            ++sprites;
            break;
        case Kind::Sound:
            expectSoundFrom(row.label, row.file);
            ++sounds;
            break;
        case Kind::Music:
            expectMusicFrom(row.label, row.file);
            ++musics;
            break;
        }
    }
    EXPECT_EQ(sprites, 26);
    EXPECT_EQ(sounds, 12);
    EXPECT_EQ(musics, 1);
}

TEST_F(GameSetupTest, LabelsAreCaseSensitiveSoPlayerIsNoSprite)
{
    ResourceManager& resources = ResourceManager::getInstance();

    EXPECT_EQ(resources.getSprite("Player"), nullptr);
    EXPECT_NE(resources.getSprite("player"), nullptr);
    EXPECT_EQ(resources.getSprite("gameover"), nullptr);
    EXPECT_EQ(resources.getSound("sword"), nullptr);
    EXPECT_EQ(resources.getMusic("dungeon"), nullptr);
}

TEST_F(GameSetupTest, PopulateWorldCreatesOneStartScreen)
{
    populateWorld();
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
    EXPECT_TRUE(isSourceLooping(*theme));
    ResourceManager::getInstance().getMusic("Dungeon")->stop();
}
