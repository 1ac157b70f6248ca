/*
 * Checks the mosquito enemy by running world updates directly: what it is made of when built, its
 * straight patrol along its velocity, the health it takes back on touching the hero up to its
 * starting 30, turning at a wall within the same move, and that a step event changes nothing.
 */
#include "Mosquito.h"

#include "GameDriver.h"
#include "GameFixture.h"
#include "Recorder.h"
#include "Sprite.h"
#include "Wall.h"
#include "WorldManager.h"

#include <gtest/gtest.h>

class MosquitoTest : public GameFixture
{
protected:
    // One world update moves each object once by its velocity, so five calls take the mosquito
    // from x 13 to 18.
    static void update() { WorldManager::getInstance().update(); }
};

TEST_F(MosquitoTest, IsAnEnemyOf30HealthWorth50)
{
    const auto* mosquito = new Mosquito(13, 20, 1, 0);
    EXPECT_EQ(mosquito->getType(), "Enemy");
    EXPECT_EQ(mosquito->getAnimation().getSprite()->getLabel(), "Mosquito");
    EXPECT_EQ(mosquito->getSolidness(), Solidness::Passable);
    EXPECT_EQ(mosquito->getHealth(), 30);
    EXPECT_EQ(mosquito->getScoreValue(), 50);
    EXPECT_EQ(mosquito->getPosition(), Vector(13, 20));
    EXPECT_EQ(mosquito->getVelocity(), Vector(1, 0));
}

TEST_F(MosquitoTest, PatrolsInAStraightLine)
{
    const auto* mosquito = new Mosquito(13, 20, 1, 0);
    for (int i = 0; i < 5; ++i)
        update();
    EXPECT_EQ(mosquito->getPosition(), Vector(18, 20));
    EXPECT_EQ(mosquito->getVelocity(), Vector(1, 0));
}

TEST_F(MosquitoTest, FeedingOnTheHeroStopsAtItsCeiling)
{
    struct Case
    {
        int healthBefore;
        int healthAfter;
    };
    // Each touch gives back up to 4 health, capped at 30: 20 becomes 24, while 28 and 26 both stop
    // at 30.
    for (const Case c : {Case{28, 30}, Case{20, 24}, Case{26, 30}, Case{30, 30}})
    {
        SCOPED_TRACE(c.healthBefore);
        freshWorld();
        auto* mosquito = new Mosquito(13, 20, 1, 0);
        // changeHealth takes a change, not a value, so subtracting 30 brings the starting 30 to
        // healthBefore.
        mosquito->changeHealth(c.healthBefore - 30);
        // Its next move lands on the hero (a point without a picture): both hear of the touch
        new Recorder("Player", Vector(15, 20));
        update();
        EXPECT_EQ(mosquito->getHealth(), c.healthAfter);
    }
}

TEST_F(MosquitoTest, AMoveTouchingAWallAndTheHeroTurnsAndFeeds)
{
    auto* mosquito = new Mosquito(13, 20, 1, 0);
    // From 30 down to 20, so one feed of 4 lands at 24, under the ceiling.
    mosquito->changeHealth(-10);
    new Wall(16, 20, "Wall-V-10");
    new Recorder("Player", Vector(15, 20));
    update();
    EXPECT_EQ(mosquito->getPosition(), Vector(14, 20));
    EXPECT_EQ(mosquito->getVelocity(), Vector(-1, 0));
    EXPECT_EQ(mosquito->getHealth(), 24);
}

TEST_F(MosquitoTest, StepEventsChangeNothing)
{
    auto* mosquito = new Mosquito(13, 20, 1, 0);
    mosquito->changeHealth(-10);
    const EventStep step(0);
    EXPECT_EQ(mosquito->eventHandler(&step), 0);
    EXPECT_EQ(mosquito->getHealth(), 20);
    EXPECT_EQ(mosquito->getVelocity(), Vector(1, 0));
}
