#include "DisplayManager.h"
#include "GameDriver.h"
#include "GameFixture.h"
#include "GameManager.h"
#include "GameStart.h"
#include "InputManager.h"
#include "ObjectListIterator.h"
#include "PauseScreen.h"
#include "Player.h"
#include "ResourceManager.h"
#include "Screen.h"
#include "WorldManager.h"
#include "XInput.h"
#include "objectTypes.h"
#include "sfmlCompat.h"
#include "utility.h"

#include <X11/keysym.h>
#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace
{
// Every object of the world, its type, place, velocity and picture, in world order
std::string worldState()
{
    std::ostringstream state;
    const ObjectList all = WorldManager::getInstance().objectsOfType("all");
    for (ObjectListIterator it(&all); !it.isDone(); it.next())
    {
        const Object* o = it.currentObject();
        state << o->getType() << ' ' << o->getPosition().getX() << ',' << o->getPosition().getY() << ' '
              << o->getVelocity().getX() << ',' << o->getVelocity().getY() << ' ' << o->getAnimation().getIndex() << ' '
              << o->getAnimation().getSlowdownCount() << '\n';
    }
    return state.str();
}

bool paused()
{
    return WorldManager::getInstance().isPaused();
}

// A new game's start screen, with the random sequence of a program that never seeds it
class Pause : public GameFixture
{
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        newStartScreen();
    }

    void TearDown() override
    {
        GameManager::getInstance().setGameOver(false);
        GameFixture::TearDown();
    }

    // P on the start screen, then a few steps of play and a spell
    void startPlaying()
    {
        driver.tap(Key::P);
        ASSERT_EQ(countOfType(PLAYER_TYPE), 1);
        driver.walk(Key::A, 3);
        driver.castAt(Vector(120, 30));
        driver.steps(2);
    }

    /// The world steps of the game from its start until the door's first gnat, counted by the step events.
    int stepsToTheFirstGnat()
    {
        const int enemies = countOfType(ENEMY_TYPE);
        for (int n = 0; n < 300 && countOfType(ENEMY_TYPE) == enemies; ++n)
            driver.step();
        return GameManager::getInstance().getStepCount();
    }

    GameDriver driver;
};

// The window with its real keyboard: the steps of the loop as the program runs them
class PauseWindow : public Pause
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(startDisplay());
        ASSERT_EQ(InputManager::getInstance().startUp(), 0);
        ASSERT_TRUE(x.isReady());
        x.focus(*DisplayManager::getInstance().getWindow());
        Pause::SetUp();
        // Whatever earlier tests left queued goes to a world without a hero
        GameManager::getInstance().step();
    }

    void TearDown() override
    {
        x.releaseAll();
        GameManager::getInstance().step();
        Pause::TearDown();
    }

    // Taps the key through the X server, steps until its press has been handled, then one more
    void tapKey(unsigned long key)
    {
        x.pressKey(key);
        GameManager::getInstance().step();
        x.releaseKey(key);
        GameManager::getInstance().step();
    }

    // Steps the loop, then the frame it shows
    static sf::Image frameAfter(int steps)
    {
        for (int i = 0; i < steps; ++i)
            GameManager::getInstance().step();
        clearWindow();
        WorldManager::getInstance().draw();
        return captureWindow();
    }

    XInput x;
};
} // namespace

// Esc and P each stop the world and each go on: while it stands still nothing moves or animates,
// held keys and buttons do nothing, no gnat comes, and no step counts
TEST_F(Pause, EscAndPStopTheWorldAndEitherGoesOn)
{
    const struct
    {
        Key pause;
        Key goOn;
    } cases[] = {{Key::Escape, Key::Escape}, {Key::P, Key::P}, {Key::Escape, Key::P}, {Key::P, Key::Escape}};
    for (const auto& keys : cases)
    {
        SCOPED_TRACE(testing::Message() << "paused with " << static_cast<int>(keys.pause) << ", on with "
                                        << static_cast<int>(keys.goOn));
        freshWorld();
        startPlaying();

        driver.tap(keys.pause);
        ASSERT_TRUE(paused());
        ASSERT_EQ(countOfType(PAUSE_TYPE), 1);
        const std::string still = worldState();
        const int steps = GameManager::getInstance().getStepCount();
        const auto* hero = static_cast<const Player*>(firstOfType(PLAYER_TYPE));
        const int spells = hero->getSpells();
        driver.press(Key::W);
        driver.click(MouseButton::Left);
        driver.steps(150);
        driver.release(Key::W);
        driver.letGo(MouseButton::Left);
        driver.castAt(Vector(100, 30));
        driver.steps(150);
        EXPECT_EQ(worldState(), still) << "nothing moved, came or went in 300 steps";
        EXPECT_EQ(GameManager::getInstance().getStepCount(), steps);
        EXPECT_EQ(hero->getSpells(), spells) << "no spell cast";

        driver.tap(keys.goOn);
        EXPECT_FALSE(paused());
        EXPECT_EQ(countOfType(PAUSE_TYPE), 0);
        driver.step();
        EXPECT_NE(worldState(), still) << "the enemies patrol on";
        EXPECT_EQ(GameManager::getInstance().getStepCount(), steps + 1);
    }
}

// The door's timer holds: the first gnat comes after as many world steps with a pause as without
TEST_F(Pause, TimersHoldWhilePaused)
{
    const int first = GameManager::getInstance().getStepCount();
    driver.tap(Key::P);
    const int withoutPause = stepsToTheFirstGnat() - first;

    freshWorld();
    const int start = GameManager::getInstance().getStepCount();
    driver.tap(Key::P);
    driver.steps(40);
    driver.tap(Key::Escape);
    driver.steps(200);
    EXPECT_EQ(countOfType(ENEMY_TYPE), 5) << "four patrols and the mosquito, no gnat";
    driver.tap(Key::Escape);
    EXPECT_EQ(stepsToTheFirstGnat() - start, withoutPause);
}

// Pause (which the window's loss of the focus also sends) only stops the game; Q quits from the pause
TEST_F(Pause, PauseOnlyStopsAndQQuits)
{
    startPlaying();
    driver.tap(Key::Pause);
    EXPECT_TRUE(paused());
    driver.tap(Key::Pause);
    EXPECT_TRUE(paused()) << "Pause again does not go on";
    driver.tap(Key::P);
    EXPECT_FALSE(paused());

    driver.tap(Key::Escape);
    ASSERT_TRUE(paused());
    EXPECT_FALSE(GameManager::getInstance().getGameOver());
    driver.tap(Key::Q);
    EXPECT_TRUE(GameManager::getInstance().getGameOver());
}

// On the start screen Esc does nothing, and P starts the game as before, unpaused
TEST_F(Pause, TheStartScreenIsNotPaused)
{
    driver.tap(Key::Escape);
    EXPECT_FALSE(paused());
    EXPECT_EQ(countOfType(GAME_START_TYPE), 1);
    driver.tap(Key::P);
    EXPECT_FALSE(paused());
    EXPECT_EQ(countOfType(PLAYER_TYPE), 1);
}

// The real keyboard: Esc shows PAUSED and the keys in the middle of a frame that then holds still;
// turning to another window pauses too; Esc goes on
TEST_F(PauseWindow, EscShowsAStillFrameWithPausedAndTheKeys)
{
    tapKey(XK_p);
    ASSERT_EQ(countOfType(PLAYER_TYPE), 1);
    frameAfter(20);
    const sf::Image playing = frameAfter(1);

    tapKey(XK_Escape);
    ASSERT_TRUE(paused());
    const sf::Image first = frameAfter(1);
    const sf::Image later = frameAfter(60);
    EXPECT_EQ(inkRow(first, 4, 37, 42), "YYYYYY") << "PAUSED, in yellow, under the displays";
    EXPECT_EQ(inkRow(first, 6, 26, 28), "WWW") << "Esc";
    EXPECT_EQ(inkRow(later, 4, 0, 79), inkRow(first, 4, 0, 79));
    EXPECT_TRUE(std::equal(first.getPixelsPtr(), first.getPixelsPtr() + first.getSize().x * first.getSize().y * 4,
                           later.getPixelsPtr()))
        << "the paused frame holds still";
    EXPECT_NE(inkRow(playing, 4, 37, 42), "YYYYYY");
    // The hero stays in sight
    const Vector hero = worldToView(firstOfType(PLAYER_TYPE)->getPosition());
    const int heroColumn = static_cast<int>(hero.getX());
    const int heroRow = static_cast<int>(hero.getY());
    EXPECT_EQ(inkRow(first, heroRow, heroColumn - 1, heroColumn + 1),
              inkRow(playing, heroRow, heroColumn - 1, heroColumn + 1));

    tapKey(XK_Escape);
    EXPECT_FALSE(paused());
    EXPECT_EQ(countOfType(PAUSE_TYPE), 0);
    EXPECT_EQ(inkRow(frameAfter(1), 4, 37, 42).find('Y'), std::string::npos) << "the panel has gone";

    // A hero near the top of the world stands where the panel would be: it goes lower down
    ASSERT_EQ(WorldManager::getInstance().moveObject(firstOfType(PLAYER_TYPE), Vector(146, 4)), 0);
    frameAfter(2);
    tapKey(XK_Escape);
    ASSERT_TRUE(paused());
    const sf::Image high = frameAfter(1);
    EXPECT_EQ(inkRow(high, 17, 37, 42), "YYYYYY") << "PAUSED, lower down";
    EXPECT_EQ(inkRow(high, 4, 37, 42).find('Y'), std::string::npos);
    EXPECT_EQ(inkRow(high, 4, 145 - 70, 147 - 70), "WWW") << "the hero, at the top of the screen";
    tapKey(XK_Escape);
    EXPECT_FALSE(paused());

    // Turning to another program pauses the game
    x.focusOtherWindow();
    for (int i = 0; i < 50 && !paused(); ++i)
        GameManager::getInstance().step();
    EXPECT_TRUE(paused());
    x.focus(*DisplayManager::getInstance().getWindow());
    tapKey(XK_Escape);
    EXPECT_FALSE(paused());
}

// Music and effects stop with the world and play on with it; what was not playing stays silent
TEST_F(PauseWindow, MusicPausesWithTheGameAudio)
{
    Music* music = ResourceManager::getInstance().getMusic("Dungeon");
    ASSERT_NE(music, nullptr);
    if (!audioDeviceOpen())
        GTEST_SKIP() << "no audio device";
    music->play(true);
    tapKey(XK_p);
    ASSERT_TRUE(music->isPlaying());
    tapKey(XK_Escape);
    ASSERT_TRUE(paused());
    EXPECT_FALSE(music->isPlaying());
    EXPECT_EQ(music->getStream()->getStatus(), sf::SoundSource::Status::Paused);
    tapKey(XK_Escape);
    EXPECT_TRUE(music->isPlaying());
    music->stop();
}
