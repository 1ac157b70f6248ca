/*
 * Tests the GameOver screen: its placement at the view's middle, a lifetime of its sprite's frame
 * count plus slowdown in steps, and its end, which clears the world down to exactly one start
 * screen. The fixture loads a short 4-frame, slowdown-5 picture from a temporary folder in SetUp,
 * and its TearDown unloads it and resets the game-over flag so no test leaks into the next. A
 * shared GameDriver steps the world. Other tests cover a missing picture, slowdowns that would
 * overflow an int, two overlapping screens, a lost screen during a won one, and ignored input.
 */
#include "GameOver.h"

#include "Animation.h"
#include "Bullet.h"
#include "Enemy.h"
#include "EventKeyboard.h"
#include "EventPowerUp.h"
#include "EventStep.h"
#include "GameDriver.h"
#include "GameFixture.h"
#include "GameManager.h"
#include "GameStart.h"
#include "Player.h"
#include "PlayerHud.h"
#include "PowerUp.h"
#include "ResourceManager.h"
#include "ScoreSystem.h"
#include "Sprite.h"
#include "TempFolder.h"
#include "Wall.h"
#include "WorldHelpers.h"
#include "WorldManager.h"
#include "utility.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{
// A picture of 4 frames shown 5 draws each: its screen lasts 4 + 5 steps
const char* const SHORT_SCREEN = "GameOverTestScreen";
// Four one-character frames with slowdown 5, so a screen of it lasts 4 + 5 = 9 steps.
const char* const SHORT_SCREEN_FILE = "<HEADER>\nframes 4\nwidth 1\nheight 1\ncolor red\nslowdown 5\n</HEADER>\n"
                                      "<BODY>\na\nend\nb\nend\nc\nend\nd\nend\n</BODY>\n<FOOTER>\n</FOOTER>\n";

class GameOverTest : public GameFixture
{
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        // The sprite is loaded while the temporary folder still exists; only the loaded copy is
        // used afterwards.
        const TempFolder folder;
        folder.write("short-spr.txt", SHORT_SCREEN_FILE);
        ResourceManager::getInstance().loadSprite("short-spr.txt", SHORT_SCREEN);
    }

    void TearDown() override
    {
        GameFixture::TearDown();
        ResourceManager::getInstance().unloadSprite(SHORT_SCREEN);
        // Resets the game-over flag so a test that ends the game cannot stop the next test's loop.
        GameManager::getInstance().setGameOver(false);
    }

    /// Steps for a screen showing this sprite, as its frame count plus slowdown.
    static int screenSteps(const std::string& label)
    {
        // There is no null check, so the label must already be loaded; this gives 9 for
        // SHORT_SCREEN.
        const Sprite* sprite = ResourceManager::getInstance().getSprite(label);
        return sprite->getFrameCount() + sprite->getSlowdown();
    }

    GameDriver driver;
};

/// True when the world holds exactly one object, a start screen showing the title.
bool onlyAStartScreen()
{
    const ObjectList all = WorldManager::getInstance().objectsOfType("all");
    // True only when the whole world holds a single object, which is a GameStart showing the
    // "GameStart" picture.
    return all.getCount() == 1 && countOfType("GameStart") == 1 && spriteLabel(firstOfType("GameStart")) == "GameStart";
}
} // namespace

TEST_F(GameOverTest, BothFormsShowTheirPictureInTheMiddleOfTheView)
{
    struct Case
    {
        const char* form;
        std::function<GameOver*()> make;
        const char* sprite;
    };
    const Case cases[] = {
        {"lost", [] { return new GameOver; }, "GameOver"},
        {"won", [] { return new GameOver("GameWon"); }, "GameWon"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.form);
        freshWorld();
        WorldManager::getInstance().setBoundary(Box(Vector(), 150, 50));
        // With a 150×50 boundary and an 80×24 view centred on (75,25), the corner is 75 − 40 = 35
        // and 25 − 12 = 13, and the screen must sit at that centre.
        WorldManager::getInstance().setViewPosition(Vector(75, 25));
        ASSERT_EQ(WorldManager::getInstance().getView().getCorner(), Vector(35, 13));

        const GameOver* screen = c.make();

        EXPECT_EQ(screen->getType(), "GameOver");
        EXPECT_EQ(spriteLabel(screen), c.sprite);
        EXPECT_EQ(screen->getAltitude(), 4);
        EXPECT_EQ(screen->getSolidness(), Solidness::Intangible);
        EXPECT_EQ(screen->getLocation(), ViewLocation::CenterCenter);
        EXPECT_EQ(screen->getPosition(), Vector(75, 25));
    }
}

TEST_F(GameOverTest, TheScreenLastsItsFramesPlusSlowdownThenLeavesOnlyAStartScreen)
{
    struct Case
    {
        const char* sprite;
        int steps;
    };
    const Case cases[] = {
        {"GameOver", screenSteps("GameOver")},
        {"GameWon", screenSteps("GameWon")},
        {SHORT_SCREEN, 9},
        {"NoSuchPicture", 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.sprite);
        freshWorld();
        GameDriver play;
        new GameOver(c.sprite);

        // One step short of its lifetime the screen is still up and no start screen exists; the
        // next step ends it.
        play.steps(c.steps - 1);
        EXPECT_EQ(countOfType("GameOver"), 1);
        EXPECT_EQ(countOfType("GameStart"), 0);

        play.step();
        EXPECT_TRUE(onlyAStartScreen());
    }
}

TEST_F(GameOverTest, EachPictureShowsFourLongFramesThenABriefFadeOut)
{
    for (const char* label : {"GameOver", "GameWon"})
    {
        SCOPED_TRACE(label);
        Sprite* sprite = ResourceManager::getInstance().getSprite(label);
        ASSERT_NE(sprite, nullptr);
        ASSERT_EQ(sprite->getFrameCount(), 5);

        // How long a real screen of this picture lives
        new GameOver(label);
        int lifetime = 0;
        // Counts steps until the screen is gone; the cap of 1000 stops a screen that never ends
        // from hanging the test.
        while (countOfType("GameOver") == 1 && lifetime < 1000)
        {
            driver.step();
            ++lifetime;
        }
        EXPECT_EQ(lifetime, 100);
        clearWorld();

        // The draws of each frame over that life, four a step, as the world draws it
        Animation animation;
        animation.setSprite(sprite);
        std::vector<int> draws(5, 0);
        // Four draws per step over 100 steps is 400 draws, which the expected split 95 × 4 + 20
        // adds up to.
        for (int draw = 0; draw < 4 * lifetime; ++draw)
        {
            ++draws[static_cast<std::size_t>(animation.getIndex())];
            animation.draw(Vector(40, 12));
        }
        EXPECT_EQ(draws, (std::vector<int>{95, 95, 95, 95, 20}));

        // So the last frame, a few steps long, is the picture going out: it has less ink than any
        // frame before it, and no frame repeats the one before it
        const auto ink = [sprite](int index)
        {
            const std::string text = sprite->getFrame(index).getText();
            return std::count_if(text.begin(), text.end(), [](char c) { return c != ' '; });
        };
        for (int index = 0; index < 4; ++index)
        {
            SCOPED_TRACE(index);
            EXPECT_LT(ink(4), ink(index));
            EXPECT_NE(sprite->getFrame(index + 1).getText(), sprite->getFrame(index).getText());
        }
    }
}

TEST_F(GameOverTest, AHugeSlowdownHoldsThePictureInsteadOfOverflowing)
{
    // Frames plus slowdown past the largest int, by one and by far: the picture stays up
    const char* const slowdowns[] = {"2147483644", "2147483647"};
    for (const char* slowdown : slowdowns)
    {
        SCOPED_TRACE(slowdown);
        {
            const TempFolder folder;
            folder.write("huge-spr.txt", std::string("<HEADER>\nframes 4\nwidth 1\nheight 1\ncolor red\nslowdown ") +
                                             slowdown +
                                             "\n</HEADER>\n<BODY>\na\nend\nb\nend\nc\nend\nd\nend\n</BODY>\n" +
                                             "<FOOTER>\n</FOOTER>\n");
            ASSERT_EQ(ResourceManager::getInstance().loadSprite("huge-spr.txt", "GameOverTestHuge"), 0);
        }
        new GameOver("GameOverTestHuge");
        driver.steps(3);
        EXPECT_EQ(countOfType("GameOver"), 1);
        EXPECT_EQ(countOfType("GameStart"), 0);
        // The screen goes before its picture
        freshWorld();
        ResourceManager::getInstance().unloadSprite("GameOverTestHuge");
    }
}

TEST_F(GameOverTest, ItsEndClearsTheWholeGameAndPutsTheStartScreenInTheViewsMiddle)
{
    WorldManager& world = WorldManager::getInstance();
    world.setBoundary(Box(Vector(), 150, 50));
    for (int x = 0; x < 150; x += 2)
        new Wall(x, 0);
    new Enemy(124, 12, 1, 0, 15);
    new Enemy(87, 40, 0, -1, 15);
    new PowerUp("P-UP-H", 12, 47, 0, 0, 1.0f, 1.0f, 0, 2, 0);
    new ScoreSystem;
    auto* hero = new Player;
    world.setViewFollowing(hero);
    const PlayerHud hud;
    auto* shot = new Bullet(Vector(75, 13), "EnemyBullet", "Bullet1", 1, 0, false);
    shot->setVelocity(Vector(1, 0));
    new GameOver(SHORT_SCREEN);
    // The view corner is captured before stepping, since the end of the screen removes the hero
    // that the view follows.
    const Vector viewCorner = world.getView().getCorner();

    driver.steps(9);

    ASSERT_TRUE(onlyAStartScreen());
    // The start screen sits at corner + (40,12), the middle of the 80×24 view.
    EXPECT_EQ(firstOfType("GameStart")->getPosition(), viewCorner + Vector(40, 12));
}

TEST_F(GameOverTest, TwoScreensEndInExactlyOneStartScreen)
{
    new GameOver(SHORT_SCREEN);
    driver.steps(3);
    // The second screen starts 3 steps after the first, so the first's clearing at step 9 removes
    // it as well.
    new GameOver(SHORT_SCREEN);

    driver.steps(6);
    EXPECT_TRUE(onlyAStartScreen());

    // Ten more steps, past the second screen's own lifetime, must not produce another start
    // screen.
    driver.steps(10);
    EXPECT_TRUE(onlyAStartScreen()) << "the second screen went with the first clearing";
}

TEST_F(GameOverTest, ALostScreenDuringTheWonScreenStillEndsInOneStartScreen)
{
    auto* hero = new Player;
    hero->setPosition(Vector(40, 12));
    auto* boss = new Enemy(10, 5, 0, 0, 4);
    boss->setType("Boss");
    // The "Boss" death creates the won screen; the step then lets the world take it in.
    boss->changeHealth(-4);
    driver.step();
    ASSERT_EQ(countOfType("GameOver"), 1);

    // The hero fights on under the won screen, and dies
    driver.steps(20);
    // An EventPowerUp is broadcast before the hero is touched by an "Enemy", and that touch kills
    // the hero and adds the lost screen.
    const EventPowerUp weaken(1.0f, 1.0f, 0, -4, 0);
    WorldManager::getInstance().onEvent(&weaken);
    sendToucher(hero, "Enemy");
    driver.step();
    ASSERT_EQ(countOfType("GameOver"), 2);

    // Running the won screen's full lifetime must still end with exactly one start screen, despite
    // the second screen.
    driver.steps(screenSteps("GameWon"));
    EXPECT_TRUE(onlyAStartScreen());
}

TEST_F(GameOverTest, TheScreenIgnoresKeysAndTheMouse)
{
    auto* screen = new GameOver;
    driver.press(Key::Q);
    driver.press(Key::P);
    driver.moveMouse(Vector(3, 3));
    driver.click(MouseButton::Left);
    driver.steps(3);

    EXPECT_FALSE(GameManager::getInstance().getGameOver());
    EXPECT_EQ(countOfType("GameOver"), 1);
    EXPECT_EQ(countOfType("GameStart"), 0);
    EventKeyboard key;
    key.setKey(Key::Q);
    const EventStep tick(1);
    // The keyboard handler returns 0 (not handled) and the step handler returns 1, matching the
    // screen staying up through Q, P and the mouse.
    EXPECT_EQ(screen->eventHandler(&key), 0);
    EXPECT_EQ(screen->eventHandler(&tick), 1);
}
