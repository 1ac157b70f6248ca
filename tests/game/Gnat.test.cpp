/*
 * Tests the Gnat enemy. It checks the gnat's fixed attributes, and that its random cell comes from
 * exactly two std::rand draws with y drawn first. It checks that each step the gnat covers a tenth
 * of the distance to the hero, that it stays still and answers -1 without a hero, that walls
 * neither stop nor turn it, and that a player spell kills it for one point. Recorder objects typed
 * "Player" give the gnat a target, and step runs one engine loop with no input.
 */
#include "Gnat.h"

#include "Bullet.h"
#include "EventCollision.h"
#include "EventStep.h"
#include "GameDriver.h"
#include "GameFixture.h"
#include "Recorder.h"
#include "ScoreSystem.h"
#include "Sprite.h"
#include "Wall.h"
#include "WorldManager.h"

#include <cstdlib>
#include <gtest/gtest.h>

class GnatTest : public GameFixture
{
protected:
    void SetUp() override
    {
        // The base setup runs first; the wider boundary is set after it.
        GameFixture::SetUp();
        // A world big enough for long flights
        WorldManager::getInstance().setBoundary(Box(Vector(), 150, 50));
    }

    /// A gnat put at `where` after its random placement.
    static Gnat* gnatAt(Vector where)
    {
        // The constructor has already drawn a random cell; setPosition then replaces it.
        auto* gnat = new Gnat;
        gnat->setPosition(where);
        return gnat;
    }

    /// A whole step of the engine's loop, without the window and with no input.
    static void step() { GameDriver().step(); }
};

TEST_F(GnatTest, IsAWorthlessEnemyWithoutHealth)
{
    const auto* gnat = new Gnat;
    EXPECT_EQ(gnat->getType(), "Enemy");
    EXPECT_EQ(gnat->getAnimation().getSprite()->getLabel(), "Gnat");
    EXPECT_EQ(gnat->getSolidness(), Solidness::Passable);
    EXPECT_EQ(gnat->getHealth(), 0);
    EXPECT_EQ(gnat->getScoreValue(), 0);
    EXPECT_EQ(gnat->getVelocity(), Vector(0, 0));
}

TEST_F(GnatTest, TakesARandomCellDrawingYBeforeX)
{
    // The cells the C library's generator gives for these seeds: y = first draw % 50, then
    // x = second draw % 150
    const struct
    {
        unsigned seed;
        Vector cell;
    } cases[] = {{1U, Vector(136, 33)}, {7U, Vector(99, 27)}, {2024U, Vector(63, 5)}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.seed);
        // The third draw after seeding is recorded, then the generator is reseeded and a gnat is
        // built; if the constructor drew exactly twice, the next rand returns that recorded value.
        std::srand(c.seed);
        std::rand();
        std::rand();
        const int next = std::rand();

        std::srand(c.seed);
        const auto* gnat = new Gnat;
        EXPECT_EQ(gnat->getPosition(), c.cell);
        // Exactly two draws
        EXPECT_EQ(std::rand(), next);
    }
}

TEST_F(GnatTest, HomesInCoveringATenthOfTheDistanceEachStep)
{
    new Recorder("Player", Vector(100, 30));
    const Gnat* gnat = gnatAt(Vector(80, 30));
    // With the hero 20 cells east, a tenth is 2.0, leaving 18 cells; then 1.8, leaving 16.2; then
    // 1.62. Both stand on row 30, so y never changes.
    const float moves[] = {2.0f, 1.8f, 1.62f};
    float x = 80;
    for (const float move : moves)
    {
        step();
        x += move;
        EXPECT_NEAR(gnat->getPosition().getX(), x, 1e-4f);
        EXPECT_EQ(gnat->getPosition().getY(), 30);
    }
}

TEST_F(GnatTest, WithoutAHeroItStaysAndReportsIt)
{
    Gnat* gnat = gnatAt(Vector(80, 30));
    const EventStep tick(0);
    // A step with no Player in the world answers -1 and leaves the gnat where it is.
    EXPECT_EQ(gnat->eventHandler(&tick), -1);
    for (int i = 0; i < 5; ++i)
        step();
    EXPECT_EQ(gnat->getPosition(), Vector(80, 30));

    // It sets off as soon as a hero exists
    new Recorder("Player", Vector(100, 30));
    EXPECT_EQ(gnat->eventHandler(&tick), 0);
    // A tenth of the gap (100 - 80, 0) gives a velocity of (2, 0).
    EXPECT_EQ(gnat->getVelocity(), Vector(2, 0));
}

TEST_F(GnatTest, FliesThroughWallsWithoutTurning)
{
    new Recorder("Player", Vector(100, 30));
    const Gnat* gnat = gnatAt(Vector(80, 30));
    // After four steps the gnat covers 2 + 1.8 + 1.62 + 1.458 ≈ 6.88 cells, reaching x ≈ 86.9,
    // past the wall at 84.
    new Wall(84, 30, "Wall-V-10");
    for (int i = 0; i < 4; ++i)
        step();
    EXPECT_GT(gnat->getPosition().getX(), 86);
    EXPECT_GT(gnat->getVelocity().getX(), 0);
}

TEST_F(GnatTest, IgnoresEveryEventButTheStep)
{
    Gnat* gnat = gnatAt(Vector(80, 30));
    Object* wall = new Wall(80, 30);
    const EventCollision touch(gnat, wall, Vector(80, 30));
    // A collision answers 0 and gives the gnat no velocity.
    EXPECT_EQ(gnat->eventHandler(&touch), 0);
    EXPECT_EQ(gnat->getVelocity(), Vector(0, 0));
}

TEST_F(GnatTest, ASpellKillsItForOnePoint)
{
    auto* score = new ScoreSystem;
    gnatAt(Vector(80, 30));
    // Moving 1 cell per update from x = 78, the spell needs two updates to reach the gnat at 80.
    auto* spell = new Bullet(Vector(78, 30), "PlayerSpell", "Bullet1", 4, 0, false);
    spell->setVelocity(Vector(1, 0));
    WorldManager::getInstance().update();
    WorldManager::getInstance().update();
    EXPECT_EQ(countOfType("Enemy"), 0);
    EXPECT_EQ(score->getValue(), 1);
}
