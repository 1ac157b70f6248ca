/*
 * Tests for Door: its placement sealing the boss room gap; an enemy spawned every 101 step events;
 * two button events replacing it with a Boss at (75, 13) plus a BossHealth display; the intangible
 * DoorOpening that lasts fifteen steps; blocking only the hero; and holding an opening frame
 * rather than overflowing when a sprite's slowdown is the largest int. A fresh Door is created for
 * every test. buttonPressed sends an EventButton straight to the world's onEvent, with no Button
 * involved.
 */
#include "Door.h"

#include "DoorOpening.h"
#include "Enemy.h"
#include "EventButton.h"
#include "EventStep.h"
#include "GameDriver.h"
#include "GameFixture.h"
#include "Recorder.h"
#include "ResourceManager.h"
#include "Sprite.h"
#include "TempFolder.h"
#include "Wall.h"
#include "WorldHelpers.h"
#include "WorldManager.h"
#include "sourceFolder.h"
#include "utility.h"

#include <gtest/gtest.h>
#include <vector>

class DoorTest : public GameFixture
{
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        door = new Door;
    }

    static void buttonPressed()
    {
        const EventButton pressed;
        WorldManager::getInstance().onEvent(&pressed);
    }

    Door* door = nullptr;
};

TEST_F(DoorTest, BarsTheBossRoomGap)
{
    EXPECT_EQ(door->getType(), "Door");
    EXPECT_EQ(door->getAnimation().getSprite()->getLabel(), "Door");
    EXPECT_EQ(door->getPosition(), Vector(50, 3));
    EXPECT_EQ(door->getSolidness(), Solidness::Blocking);
    // Rows 0.5 to 5.5: it touches the top border and the wall below, sealing the gap
    EXPECT_TRUE(boxesIntersect(worldBox(door), worldBox(new Wall(50, 0))));
    // This is the vertical wall below the gap, at (50, 10) with the "Wall-V-10" sprite. The door's
    // box must reach it as well as the top border.
    EXPECT_TRUE(boxesIntersect(worldBox(door), worldBox(new Wall(50, 10, "Wall-V-10"))));
}

TEST_F(DoorTest, SpawnsAGnatWithThe101stStepEventAndEvery101After)
{
    std::vector<int> spawnedAt;
    // A spawn is recorded at the step count when the Enemy total first rises. Counting starts at
    // 1, so the first gnat comes with step 101, not step 100.
    for (int n = 1; n <= 303; ++n)
    {
        broadcastStepEvent();
        if (countOfType("Enemy") > static_cast<int>(spawnedAt.size()))
            spawnedAt.push_back(n);
    }
    EXPECT_EQ(spawnedAt, (std::vector<int>{101, 202, 303}));
}

TEST_F(DoorTest, OpensOnTheSecondPressIntoOneBossAndGoes)
{
    buttonPressed();
    EXPECT_EQ(countOfType("Boss"), 0);

    // The boss and its health display appear during the second press itself. The door is removed
    // only at the next update.
    buttonPressed();
    ASSERT_EQ(countOfType("Boss"), 1);
    EXPECT_EQ(firstOfType("Boss")->getPosition(), Vector(75, 13));
    EXPECT_EQ(countOfType("BossHealth"), 1) << "and the boss's health shows";
    WorldManager::getInstance().update();
    EXPECT_EQ(countOfType("Door"), 0);
    EXPECT_EQ(countOfType("Boss"), 1);
}

TEST_F(DoorTest, ItsOpeningIsSeenForFifteenStepsAndTouchesNothing)
{
    buttonPressed();
    buttonPressed();
    WorldManager::getInstance().update();
    ASSERT_EQ(countOfType("DoorOpening"), 1);
    const Object* opening = firstOfType("DoorOpening");
    EXPECT_EQ(opening->getPosition(), Vector(50, 3));
    EXPECT_EQ(opening->getSolidness(), Solidness::Intangible) << "the gap is open at once";
    EXPECT_EQ(opening->getAnimation().getSprite()->getLabel(), "DoorOpening");
    EXPECT_EQ(opening->getBox().getHorizontal(), 1);
    EXPECT_EQ(opening->getBox().getVertical(), 5);

    // Three frames of five steps each, then it goes
    for (int step = 1; step <= 15; ++step)
    {
        SCOPED_TRACE(step);
        EXPECT_EQ(countOfType("DoorOpening"), 1);
        // Each step event is followed by an update so that the opening's removal takes effect and
        // the count can be checked at the next pass.
        broadcastStepEvent();
        WorldManager::getInstance().update();
    }
    EXPECT_EQ(countOfType("DoorOpening"), 0);
}

TEST_F(DoorTest, AThirdPressBeforeItIsRemovedMakesAnotherBoss)
{
    // Each press after the first makes another boss, so three presses before any update give 2.
    buttonPressed();
    buttonPressed();
    buttonPressed();
    EXPECT_EQ(countOfType("Boss"), 2);
}

TEST_F(DoorTest, AnOpenDoorSpawnsNoMoreGnats)
{
    buttonPressed();
    buttonPressed();
    WorldManager::getInstance().update();
    // 202 steps cover two spawn periods, and once the door is gone neither produces an Enemy.
    for (int n = 0; n < 202; ++n)
        broadcastStepEvent();
    EXPECT_EQ(countOfType("Enemy"), 0);
}

TEST_F(DoorTest, HoldsTheHeroButLetsEnemiesAndBulletsThrough)
{
    struct Case
    {
        const char* type;
        Solidness solidness;
        bool passes;
    };
    // Only the hero is held at 48. The others reach 49, and each mover records exactly one
    // collision either way.
    const Case cases[] = {
        {"Player", Solidness::Blocking, false},
        {"Enemy", Solidness::Passable, true},
        {"EnemyBullet", Solidness::Passable, true},
        {"PlayerSpell", Solidness::Passable, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.type);
        auto* mover = new Recorder(c.type, Vector(48, 3));
        mover->setSprite("Bullet1");
        mover->setSolidness(c.solidness);
        mover->setVelocity(Vector(1, 0));
        WorldManager::getInstance().update();
        EXPECT_EQ(mover->getPosition(), c.passes ? Vector(49, 3) : Vector(48, 3));
        EXPECT_EQ(mover->ofType("vp::collision").size(), 1U);
        WorldManager::getInstance().markForDelete(mover);
        WorldManager::getInstance().update();
    }
}

TEST_F(DoorTest, AHugeSlowdownInItsOpeningsPictureHoldsItInsteadOfOverflowing)
{
    ResourceManager& resources = ResourceManager::getInstance();
    ASSERT_EQ(resources.unloadSprite("DoorOpening"), 0);
    {
        const TempFolder folder;
        // The slowdown equals the largest 32-bit int. Twenty steps later the three-frame opening
        // must still be present, showing that the frame count holds rather than wrapping around
        // and ending it early.
        folder.write("huge-spr.txt", "<HEADER>\nframes 3\nwidth 1\nheight 1\ncolor yellow\nslowdown 2147483647\n"
                                     "</HEADER>\n<BODY>\na\nend\nb\nend\nc\nend\n</BODY>\n<FOOTER>\n</FOOTER>\n");
        ASSERT_EQ(resources.loadSprite("huge-spr.txt", "DoorOpening"), 0);
    }
    new DoorOpening(Vector(50, 3));
    for (int step = 0; step < 20; ++step)
        broadcastStepEvent();
    WorldManager::getInstance().update();
    EXPECT_EQ(countOfType("DoorOpening"), 1);
    // The world is cleared before the real opening sprite is reloaded, so later tests see the
    // normal three frames of five steps.
    freshWorld();
    resources.unloadSprite("DoorOpening");
    ASSERT_EQ(resources.loadSprite(sourceFolder() + "/sprites/door-open-spr.txt", "DoorOpening"), 0);
}
