/*
 * Tests Object: the defaults a new object gets while registering itself with the world, velocity
 * kept as a unit direction times a speed, and setters refusing out-of-range values. It also checks
 * that an unknown sprite label leaves the box and animation alone, that direction becomes degrees,
 * and that deletion through the world keeps the other objects in order.
 */
#include "Object.h"

#include "ObjectListIterator.h"
#include "Recorder.h"
#include "WorldFixture.h"
#include "WorldManager.h"

#include <gtest/gtest.h>

using ObjectTest = WorldFixture;

TEST_F(ObjectTest, NewObjectRegistersWithDefaults)
{
    auto* o = new Object;
    const ObjectList all = WorldManager::getInstance().objectsOfType("all");
    EXPECT_EQ(all.getCount(), 1);
    EXPECT_EQ(o->getAltitude(), 2);
    EXPECT_EQ(o->getSpeed(), 0.0f);
    EXPECT_EQ(o->getSolidness(), Solidness::Blocking);
    EXPECT_EQ(o->getBox().getHorizontal(), 0.0f);
    EXPECT_EQ(o->getBox().getVertical(), 0.0f);
    EXPECT_EQ(o->getType(), "");
    EXPECT_EQ(o->getPosition(), Vector(0, 0));
    EXPECT_EQ(o->draw(), -1) << "an object without a sprite draws nothing";
}

TEST_F(ObjectTest, VelocityIsDirectionTimesSpeed)
{
    auto* o = new Object;
    o->setVelocity(Vector(3, 4));
    EXPECT_FLOAT_EQ(o->getSpeed(), 5.0f);
    // Example: (3,4) has length 5, so speed is 5 and direction is (0.6,0.8). Rebuilding the
    // velocity from these is only close to (3,4), hence the tolerance.
    EXPECT_EQ(o->getDirection(), Vector(0.6f, 0.8f));
    EXPECT_NEAR(o->getVelocity().getX(), 3.0f, 1e-5f);
    EXPECT_NEAR(o->getVelocity().getY(), 4.0f, 1e-5f);

    o->setVelocity(Vector(0, 0));
    EXPECT_EQ(o->getSpeed(), 0.0f);
    // A zero velocity gives a zero direction rather than dividing by a zero length.
    EXPECT_EQ(o->getDirection(), Vector(0, 0));

    o->setPosition(Vector(10, 10));
    o->setVelocity(Vector(0.5f, -1));
    // predictPosition adds the velocity to the position: (10,10)+(0.5,-1) = (10.5,9).
    EXPECT_EQ(o->predictPosition(), Vector(10.5f, 9));
}

TEST_F(ObjectTest, SettersRefuseValuesOutOfRange)
{
    auto* o = new Object;
    // Altitude accepts 0 to 4; a refused value leaves the previous altitude in place.
    EXPECT_EQ(o->setAltitude(5), -1);
    EXPECT_EQ(o->setAltitude(-1), -1);
    EXPECT_EQ(o->getAltitude(), 2);
    EXPECT_EQ(o->setAltitude(4), 0);
    EXPECT_EQ(o->setAltitude(0), 0);
    EXPECT_EQ(o->getAltitude(), 0);

    // A solidness outside the enum is refused with 1, not -1, and the old value stays.
    EXPECT_EQ(o->setSolidness(static_cast<Solidness>(3)), 1);
    EXPECT_EQ(o->setSolidness(static_cast<Solidness>(-1)), 1);
    EXPECT_EQ(o->getSolidness(), Solidness::Blocking);
    EXPECT_EQ(o->setSolidness(Solidness::Intangible), 0);
    EXPECT_FALSE(o->isSolid());
}

TEST_F(ObjectTest, UnknownSpriteLabelChangesNothing)
{
    auto* o = new Object;
    o->setBox(Box(Vector(-1, -1), 2, 2));
    EXPECT_EQ(o->setSprite("no such sprite"), -1);
    EXPECT_EQ(o->getBox().getHorizontal(), 2.0f);
    EXPECT_EQ(o->getAnimation().getSprite(), nullptr);
}

TEST_F(ObjectTest, DirectionDegreesComeFromX)
{
    auto* o = new Object;
    o->setDirection(Vector(0, -1));
    // Negative y gives 90 degrees and negative x gives 180.
    EXPECT_FLOAT_EQ(o->getDirectionDegrees(), 90.0f);
    o->setDirection(Vector(-1, 0));
    EXPECT_FLOAT_EQ(o->getDirectionDegrees(), 180.0f);
}

TEST_F(ObjectTest, DeletionLeavesOthersInOrder)
{
    auto* a = new Recorder("a");
    auto* b = new Recorder("b");
    auto* c = new Recorder("c");
    WorldManager& world = WorldManager::getInstance();
    // Deletion is deferred until the next update.
    world.markForDelete(b);
    world.update();
    const ObjectList all = world.objectsOfType("all");
    ObjectListIterator it(&all);
    EXPECT_EQ(it.currentObject(), a);
    it.next();
    EXPECT_EQ(it.currentObject(), c);
    it.next();
    EXPECT_TRUE(it.isDone());
}
