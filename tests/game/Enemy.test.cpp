/*
 * Tests Enemy objects: their constructed state, health capped at its starting value with removal
 * at zero or below, won screens from "Boss"-typed deaths, turning back on wall contact, points
 * that depend on the mix of spell and stroke hits, and the death sound. Each table case starts
 * from freshWorld so earlier objects cannot affect it, and GameDriver steps the world where motion
 * matters. Two helpers observe removal: one counts enemies around a single world update, the other
 * installs a score display before removing an enemy and reads the points it received.
 */
#include "Enemy.h"

#include "Bullet.h"
#include "EventCollision.h"
#include "GameDriver.h"
#include "GameFixture.h"
#include "Recorder.h"
#include "ScoreSystem.h"
#include "SoundProbe.h"
#include "Sprite.h"
#include "Wall.h"
#include "WorldManager.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{
using EnemyTest = GameFixture;

/// Removes the enemy as the world does and returns the points the score display received.
int scoreOnRemoval(Enemy* enemy)
{
    // The ScoreSystem must exist before the update that removes the enemy, since only an existing
    // display can receive the points sent on removal.
    const auto* score = new ScoreSystem;
    WorldManager::getInstance().markForDelete(enemy);
    WorldManager::getInstance().update();
    return score->getValue();
}

/// Runs the world's update; true when it removed an enemy.
bool updateRemovesAnEnemy()
{
    const int before = countOfType("Enemy");
    WorldManager::getInstance().update();
    // True only when the count dropped during this one update, which is where deaths from
    // changeHealth take effect.
    return countOfType("Enemy") < before;
}
} // namespace

TEST_F(EnemyTest, ThePlainEnemyPatrolsWithItsHealthAndTwentyFivePoints)
{
    // The arguments are position (87,40), velocity (0,−1) and health 15, as the checks below
    // confirm; the speed of 1 is the length of that velocity.
    const auto* enemy = new Enemy(87, 40, 0, -1, 15);

    EXPECT_EQ(enemy->getType(), "Enemy");
    EXPECT_EQ(enemy->getAnimation().getSprite()->getLabel(), "Enemy");
    EXPECT_EQ(enemy->getBox().getHorizontal(), 3.0f);
    EXPECT_EQ(enemy->getPosition(), Vector(87, 40));
    EXPECT_EQ(enemy->getVelocity(), Vector(0, -1));
    EXPECT_EQ(enemy->getSpeed(), 1.0f);
    EXPECT_EQ(enemy->getHealth(), 15);
    EXPECT_EQ(enemy->getScoreValue(), 25);
    EXPECT_EQ(enemy->getSolidness(), Solidness::Passable);
    EXPECT_EQ(enemy->getAltitude(), 2);
}

TEST_F(EnemyTest, TheBareEnemyStartsAtZero)
{
    // The default constructor gives zero health, zero points, and zero position and velocity.
    const auto* enemy = new Enemy;

    EXPECT_EQ(enemy->getType(), "Enemy");
    EXPECT_EQ(enemy->getHealth(), 0);
    EXPECT_EQ(enemy->getScoreValue(), 0);
    EXPECT_EQ(enemy->getPosition(), Vector());
    EXPECT_EQ(enemy->getVelocity(), Vector());
    EXPECT_EQ(enemy->getSolidness(), Solidness::Passable);
}

TEST_F(EnemyTest, HealthStopsAtItsCeilingAndTheEnemyDiesAtZeroOrBelow)
{
    struct Case
    {
        const char* name;
        int ceiling;
        std::vector<int> changes;
        int health;
        bool dies;
    };
    // setHealth also sets the ceiling, so −6 then +10 goes 10 → 4 → 14, capped back to 10. Any
    // change that leaves health at or below zero kills, including a change of 0 at a ceiling of 0.
    const Case cases[] = {
        {"healing at full health", 10, {5}, 10, false},
        {"damage", 10, {-3}, 7, false},
        {"healing above the ceiling", 10, {-6, 10}, 10, false},
        {"exactly zero", 10, {-10}, 0, true},
        {"below zero", 10, {-12}, -2, true},
        {"one left", 10, {-9}, 1, false},
        {"no health at all, changed by nothing", 0, {0}, 0, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        freshWorld();
        auto* enemy = new Enemy;
        enemy->setHealth(c.ceiling);
        for (int delta : c.changes)
            enemy->changeHealth(delta);

        EXPECT_EQ(enemy->getHealth(), c.health);
        // Death shows up as removal on the next world update, not at the changeHealth call itself.
        EXPECT_EQ(updateRemovesAnEnemy(), c.dies);
    }
}

TEST_F(EnemyTest, EveryDeathOfABossTypedEnemyCreatesAWonScreen)
{
    struct Case
    {
        const char* type;
        int screensAfterFirstDeath;
        int screensAfterSecondDeath;
    };
    // For "Boss" each call that leaves health at or below zero adds a screen: −4 reaches 0 for the
    // first, and −1 reaches −1 for a second. A plain "Enemy" adds none.
    const Case cases[] = {{"Boss", 1, 2}, {"Enemy", 0, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.type);
        freshWorld();
        auto* enemy = new Enemy(10, 5, 0, 0, 4);
        // The type is changed after construction, so the type at the moment of death is what
        // decides.
        enemy->setType(c.type);

        enemy->changeHealth(-4);
        EXPECT_EQ(countOfType("GameOver"), c.screensAfterFirstDeath);
        enemy->changeHealth(-1);
        EXPECT_EQ(countOfType("GameOver"), c.screensAfterSecondDeath);

        // Whatever screen appears must be the won picture, not the lost one.
        if (const Object* screen = firstOfType("GameOver"))
        {
            EXPECT_EQ(screen->getAnimation().getSprite()->getLabel(), "GameWon");
        }
    }
}

TEST_F(EnemyTest, AnEnemyTurnsBackOncePerWallPieceItTouches)
{
    struct Case
    {
        const char* name;
        std::function<void()> placeWalls;
        Vector velocity;
    };
    // The enemy starts at x = 10 moving +1. Each touched piece flips the velocity once, so one
    // piece gives −1 and two pieces in the same move flip it back to +1. A wall at 15 moving −2
    // meets the enemy just as one already at 13 would.
    const Case cases[] = {
        {"one piece ahead", [] { new Wall(13, 5); }, Vector(-1, 0)},
        {"two pieces in the same move",
         []
         {
             new Wall(13, 5);
             new Wall(13, 6);
         },
         Vector(1, 0)},
        {"a piece moving into it",
         []
         {
             auto* wall = new Wall(15, 5);
             wall->setVelocity(Vector(-2, 0));
         },
         Vector(-1, 0)},
        {"no wall", [] {}, Vector(1, 0)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        freshWorld();
        GameDriver driver;
        const auto* enemy = new Enemy(10, 5, 1, 0, 10);
        c.placeWalls();

        driver.step();

        // The position is 11 in every case, so turning never undoes the step that caused the
        // contact.
        EXPECT_EQ(enemy->getPosition(), Vector(11, 5)) << "the move into the wall completes";
        EXPECT_EQ(enemy->getVelocity(), c.velocity);
    }
}

TEST_F(EnemyTest, AfterTurningTheEnemyTravelsBackTheWayItCame)
{
    GameDriver driver;
    const auto* enemy = new Enemy(10, 5, 1, 0, 10);
    new Wall(13, 5);

    driver.steps(3);

    // Traced: step 1 moves to 11 and turns to −1, step 2 reaches 10, step 3 reaches 9 with no
    // second turn.
    EXPECT_EQ(enemy->getPosition(), Vector(9, 5));
    EXPECT_EQ(enemy->getVelocity(), Vector(-1, 0));
}

TEST_F(EnemyTest, TheScoreRewardsMixingSpellsAndStrokes)
{
    struct Case
    {
        int scoreValue;
        int spells;
        int strokes;
        int points;
    };
    // The table shows that repeating one kind lowers the points more than a mix does: 25 with 5
    // spells gives 12, but 3 spells and 2 strokes give 22. Points bottom out at 5 for 25 and at 10
    // for 50, and never go below 1, even from a value of 0.
    const Case cases[] = {
        {25, 0, 0, 25}, {25, 1, 0, 22}, {25, 0, 1, 22}, {25, 3, 2, 22}, {25, 5, 0, 12}, {25, 0, 8, 5},
        {25, 12, 0, 5}, {50, 3, 1, 40}, {50, 0, 9, 10}, {0, 0, 0, 1},   {0, 2, 2, 1},   {4, 0, 9, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.scoreValue) + " points, " + std::to_string(c.spells) + " spells, " +
                     std::to_string(c.strokes) + " strokes");
        freshWorld();
        auto* enemy = new Enemy;
        // Health of 100 keeps every hit in the loop from killing the enemy before scoreOnRemoval.
        enemy->setHealth(100);
        enemy->setScoreValue(c.scoreValue);
        auto* spell = new Recorder("PlayerSpell");
        auto* stroke = new Recorder("PlayerMelee");
        // The "EnemyBullet" recorder collides with the enemy on every round but must change
        // nothing, as the non-player case of the score rule.
        auto* bystander = new Recorder("EnemyBullet");
        // Hits count whichever side of the collision the bullet is on; other objects count nothing
        for (int i = 0; i < c.spells + c.strokes; ++i)
        {
            // The first `spells` hits come from the spell recorder and the rest from the stroke
            // recorder.
            Object* bullet = i < c.spells ? static_cast<Object*>(spell) : stroke;
            // Even hits put the bullet first and odd hits put the enemy first, covering both sides
            // of the collision.
            const EventCollision hit =
                i % 2 == 0 ? EventCollision(bullet, enemy, Vector()) : EventCollision(enemy, bullet, Vector());
            enemy->eventHandler(&hit);
            const EventCollision other(enemy, bystander, Vector());
            enemy->eventHandler(&other);
        }

        EXPECT_EQ(scoreOnRemoval(enemy), c.points);
    }
}

TEST_F(EnemyTest, HitsAreCountedWhenTheBulletMovesAndWhenTheEnemyDoes)
{
    struct Case
    {
        const char* name;
        std::function<Enemy*()> place;
    };
    // A stroke at the enemy's own cell is given a tiny velocity so it counts as the moving object
    // without leaving that cell. The spell waits at 13 while the enemy at 10 moves toward it.
    const Case cases[] = {
        {"a stroke moving into a resting enemy",
         []
         {
             auto* stroke = new Bullet(Vector(20, 5), "PlayerMelee", "Melee", 4, 2, true);
             stroke->setVelocity(Vector(0, 0.0001f));
             return new Enemy(20, 5, 0, 0, 10);
         }},
        {"an enemy moving into a resting spell",
         []
         {
             new Bullet(Vector(13, 5), "PlayerSpell", "Bullet1", 4, 0, false);
             return new Enemy(10, 5, 1, 0, 10);
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        freshWorld();
        GameDriver driver;
        Enemy* enemy = c.place();

        driver.step();

        // Health 10 − 4 = 6: one hit of the bullet's damage argument 4, counted once however the
        // contact arose.
        EXPECT_EQ(enemy->getHealth(), 6);
        EXPECT_EQ(scoreOnRemoval(enemy), 22) << "one hit of one kind";
    }
}

// No ScoreSystem exists here, and removal must still complete.
TEST_F(EnemyTest, TheScoreIsReportedAlsoWithoutADisplay)
{
    auto* enemy = new Enemy(10, 5, 0, 0, 4);
    WorldManager::getInstance().markForDelete(enemy);
    WorldManager::getInstance().update();

    EXPECT_EQ(countOfType("Enemy"), 0);
}

class EnemyAudio : public EnemyTest
{
protected:
    void SetUp() override
    {
        EnemyTest::SetUp();
        // Audio checks are skipped rather than failed when the process has no sound device.
        if (!audioDeviceOpen())
            GTEST_SKIP() << "no audio device";
    }
};

TEST_F(EnemyAudio, DeathPlaysEnemyDeathEveryTime)
{
    const SoundProbe death("EnemyDeath", "sounds/enemy-death.wav");
    auto* enemy = new Enemy(10, 5, 0, 0, 4);

    // With 4 health, −3 leaves 1, so no death sound. −1 reaches 0 and plays it, and after a stop a
    // further change of 0 plays it again, since each change at or below zero is a death.
    enemy->changeHealth(-3);
    EXPECT_FALSE(death.playing());
    enemy->changeHealth(-1);
    EXPECT_TRUE(death.playing());
    death.stop();
    enemy->changeHealth(0);
    EXPECT_TRUE(death.playing()) << "a further change at zero dies again";
}
