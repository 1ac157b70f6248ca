#include "Boss.h"
#include "BossRoute.h"
#include "DisplayManager.h"
#include "GameDriver.h"
#include "GameFixture.h"
#include "GameStart.h"
#include "ObjectListIterator.h"
#include "Player.h"
#include "ReadmeShots.h"
#include "Screen.h"
#include "Sprite.h"
#include "ViewObject.h"
#include "WorldManager.h"
#include "utility.h"

#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

// Two whole games played from the start screen with nothing but the keys and mouse buttons a
// player would use. The game's random numbers are never seeded, so with the default sequence the
// floor tiles and the door's gnats land in the same places every time, and so does every step.
class WholeGame : public GameFixture
{
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        std::srand(1);
        new GameStart;
    }

    void tap(Key key) { driver.tap(key); }
    void walk(Key key, int steps) { driver.walk(key, steps); }
    void wait(int steps) { driver.steps(steps); }

    /// Steps until the condition holds; the steps taken, or -1 after `limit`.
    template <typename Condition> int stepUntil(Condition done, int limit)
    {
        for (int n = 1; n <= limit; ++n)
        {
            driver.step();
            if (done())
                return n;
        }
        return -1;
    }

    static Vector heroAt()
    {
        const Object* hero = firstOfType("Player");
        return hero != nullptr ? hero->getPosition() : Vector(-1, -1);
    }

    /// The hero's health and spells, or -1 when there is no hero.
    static int heroHealth()
    {
        const auto* hero = static_cast<const Player*>(firstOfType("Player"));
        return hero != nullptr ? hero->getHealth() : -1;
    }

    static int heroSpells()
    {
        const auto* hero = static_cast<const Player*>(firstOfType("Player"));
        return hero != nullptr ? hero->getSpells() : -1;
    }

    static int bossHealth()
    {
        const auto* boss = static_cast<const Boss*>(firstOfType("Boss"));
        return boss != nullptr ? boss->getHealth() : 0;
    }

    static std::string screenShown()
    {
        const Object* screen = firstOfType("GameOver");
        return screen != nullptr ? screen->getAnimation().getSprite()->getLabel() : "";
    }

    static int displayed(const std::string& caption)
    {
        const ObjectList displays = WorldManager::getInstance().objectsOfType("ViewObject");
        for (ObjectListIterator it(&displays); !it.isDone(); it.next())
        {
            const auto* display = static_cast<const ViewObject*>(it.currentObject());
            if (display->getCaption() == caption)
                return display->getValue();
        }
        return -1;
    }

    /// After a game-over screen has run out: only a start screen is left, and P starts afresh.
    void expectBackAtTheStartAndANewGameStarts()
    {
        EXPECT_EQ(countOfType("all"), 1);
        ASSERT_EQ(countOfType("GameStart"), 1);
        EXPECT_EQ(firstOfType("GameStart")->getAnimation().getSprite()->getLabel(), "GameStart");

        tap(Key::P);
        EXPECT_EQ(countOfType("GameStart"), 0);
        EXPECT_EQ(countOfType("Player"), 1);
        EXPECT_EQ(countOfType("Wall"), 275);
        EXPECT_EQ(displayed("SCORE"), 0);
        EXPECT_EQ(displayed("HP"), 5);
        EXPECT_EQ(displayed("Spells Left"), 5);
    }

    /// The checks of a milestone of the route, after the move that reaches it.
    static void expectTheMark(RouteMark mark)
    {
        switch (mark)
        {
        case RouteMark::FirstButton:
            EXPECT_EQ(countOfType("Button"), 1);
            break;
        case RouteMark::BottomPowerUps:
            EXPECT_EQ(heroHealth(), 7);
            EXPECT_EQ(heroSpells(), 6);
            break;
        case RouteMark::LeftRoomPowerUp:
            EXPECT_EQ(heroSpells(), 9);
            break;
        case RouteMark::DoorOpen:
            EXPECT_EQ(countOfType("Button"), 0);
            EXPECT_EQ(countOfType("Door"), 0);
            break;
        case RouteMark::BossStruck:
            EXPECT_EQ(bossHealth(), 34);
            break;
        case RouteMark::BossAlmostDown:
            EXPECT_EQ(bossHealth(), 2);
            break;
        case RouteMark::None:
        case RouteMark::AtTheBoss:
        case RouteMark::OutOfTheLineOfFire:
        case RouteMark::LastSpell:
            break;
        }
    }

    /// From the start screen along the winning route up to and including the move marked
    /// `until`, checking the hero's place and each milestone on the way.
    void playTheRoute(RouteMark until)
    {
        tap(Key::P);
        ASSERT_EQ(heroAt(), Vector(146, 30));
        for (const RouteMove& move : bossRoute())
        {
            playMove(driver, move);
            SCOPED_TRACE("after move " + std::to_string(&move - bossRoute().data() + 1));
            if (move.heroAfter != ANYWHERE)
            {
                EXPECT_EQ(heroAt(), move.heroAfter);
            }
            expectTheMark(move.mark);
            // The door opens on exactly one boss, without which nothing further makes sense
            if (move.mark == RouteMark::DoorOpen)
            {
                ASSERT_EQ(countOfType("Boss"), 1);
            }
            if (move.mark == until)
                return;
        }
        FAIL() << "the route has no such mark";
    }

    GameDriver driver;
};

TEST_F(WholeGame, BothButtonsOpenTheDoorAndTheBossFallsToSwordAndSpells)
{
    ASSERT_NO_FATAL_FAILURE(playTheRoute(RouteMark::LastSpell));
    const int stepsToWin = stepUntil([] { return countOfType("GameOver") == 1; }, 15);
    ASSERT_NE(stepsToWin, -1);
    EXPECT_EQ(screenShown(), "GameWon");
    wait(1);
    EXPECT_EQ(countOfType("Boss"), 0);
    EXPECT_GT(heroHealth(), 0);

    // The won screen shows for its 100 steps, then the world is cleared
    wait(98);
    EXPECT_EQ(screenShown(), "GameWon");
    wait(1);
    expectBackAtTheStartAndANewGameStarts();
}

TEST_F(WholeGame, StandingInAPatrolLosesTheGame)
{
    tap(Key::P);

    // Into the right room and up into the lower patrol's path
    walk(Key::W, 27);
    walk(Key::A, 20);
    walk(Key::S, 15);
    walk(Key::D, 9);
    walk(Key::W, 1);
    EXPECT_EQ(heroAt(), Vector(124, 17));

    const int stepsToLose = stepUntil([] { return countOfType("GameOver") == 1; }, 300);
    ASSERT_NE(stepsToLose, -1);
    EXPECT_EQ(screenShown(), "GameOver");
    EXPECT_EQ(displayed("HP"), 0);
    wait(1);
    EXPECT_EQ(countOfType("Player"), 0);
    EXPECT_EQ(countOfType("Reticle"), 0);

    // The lost screen shows for its 100 steps, then the world is cleared
    wait(98);
    EXPECT_EQ(screenShown(), "GameOver");
    wait(1);
    expectBackAtTheStartAndANewGameStarts();
}

// The same game drawn in the real window, as the loop draws it
class WholeGameWindow : public WholeGame
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(startDisplay());
        WholeGame::SetUp();
    }
};

TEST_F(WholeGameWindow, TheBossFightShowsTheBossItsVolleysAndTheHud)
{
    ASSERT_NO_FATAL_FAILURE(playTheRoute(RouteMark::AtTheBoss));
    driver.swing(60);
    ASSERT_GT(countOfType("EnemyBullet"), 0) << "the boss fires";
    const sf::Image frame = drawnFrame();
    const sf::Vector2u size = frame.getSize();
    const PixelArea whole(0, 0, static_cast<int>(size.x), static_cast<int>(size.y));
    // The boss in magenta, its volleys in cyan, yellow and red, the three displays in green
    const int boss = pixelsOf(frame, whole, sf::Color::Magenta);
    const int shots = pixelsOf(frame, whole, sf::Color::Cyan) + pixelsOf(frame, whole, sf::Color::Yellow) +
                      pixelsOf(frame, whole, sf::Color::Red);
    const int hud = pixelsOf(frame, whole, sf::Color::Green);
    std::printf("boss fight: boss %d, shots %d, hud %d pixels\n", boss, shots, hud);
    EXPECT_GT(boss, 100);
    EXPECT_GT(shots, 20);
    EXPECT_GT(hud, 300);
    EXPECT_TRUE(keepForReadme(frame, "boss"));
}
