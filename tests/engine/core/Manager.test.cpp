/*
 * Tests the base manager's started state and, through the world manager, how many objects an event
 * is delivered to.
 */
#include "Manager.h"

#include "EventStep.h"
#include "Recorder.h"
#include "WorldFixture.h"
#include "WorldManager.h"

#include <gtest/gtest.h>

namespace
{
// The base class alone, as a concrete manager would use it
class PlainManager : public Manager
{
};
} // namespace

TEST(Manager, StartUpTwiceReportsAlreadyStarted)
{
    PlainManager manager;
    EXPECT_FALSE(manager.isStarted());
    EXPECT_EQ(manager.startUp(), 0);
    // A second startUp returns 1 and leaves the manager started; after shutDown it starts again
    // with 0.
    EXPECT_EQ(manager.startUp(), 1);
    EXPECT_TRUE(manager.isStarted());
    manager.shutDown();
    EXPECT_FALSE(manager.isStarted());
    EXPECT_EQ(manager.startUp(), 0);
}

using ManagerDelivery = WorldFixture;

TEST_F(ManagerDelivery, CountsEveryObjectWhateverItReturns)
{
    const EventStep step(0);
    EXPECT_EQ(WorldManager::getInstance().onEvent(&step), 0);
    new Recorder;
    new Recorder;
    new Recorder;
    // The count is of objects reached, whatever each Recorder does with the event.
    EXPECT_EQ(WorldManager::getInstance().onEvent(&step), 3);
}

TEST_F(ManagerDelivery, ObjectsCreatedDuringDeliveryMissThatEvent)
{
    auto* creator = new Recorder;
    Recorder* created = nullptr;
    creator->onEvent = [&created](const Event*)
    {
        // Only the first call creates a Recorder, so the second delivery reaches exactly two
        // objects.
        if (created == nullptr)
            created = new Recorder;
    };
    const EventStep step(0);
    EXPECT_EQ(WorldManager::getInstance().onEvent(&step), 1);
    ASSERT_NE(created, nullptr);
    EXPECT_TRUE(created->events.empty());
    EXPECT_EQ(WorldManager::getInstance().onEvent(&step), 2);
    EXPECT_EQ(created->events.size(), 1u);
}
