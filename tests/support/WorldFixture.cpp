/*
 * GoogleTest fixture that gives each test an empty world bounded by one screen and checks at the
 * end that every object is gone. clearWorld deletes objects through the world's own queue and
 * update. SetUp restarts the world after clearing, and freshWorld runs TearDown then SetUp for a
 * second clean start within one test.
 */
#include "WorldFixture.h"

#include "Object.h"
#include "ObjectListIterator.h"
#include "WorldManager.h"
#include "displayDefaults.h"

void WorldFixture::clearWorld()
{
    WorldManager& world = WorldManager::getInstance();
    // Queue everything, then let the world delete it as the game does
    const ObjectList all = world.objectsOfType("all");
    for (ObjectListIterator it(&all); !it.isDone(); it.next())
        world.markForDelete(it.currentObject());
    world.update();
    // Destructors may have created objects (a game-over screen makes a start screen)
    for (int round = 0; round < 10 && !world.objectsOfType("all").isEmpty(); ++round)
    {
        const ObjectList rest = world.objectsOfType("all");
        for (ObjectListIterator it(&rest); !it.isDone(); it.next())
            world.markForDelete(it.currentObject());
        world.update();
    }
}

void WorldFixture::SetUp()
{
    clearWorld();
    WorldManager::getInstance().startUp();
    oneScreenWorld();
}

void WorldFixture::oneScreenWorld()
{
    WorldManager& world = WorldManager::getInstance();
    // View following and drawing by altitude are both switched off, and boundary and view are both
    // set to the screen box at the origin.
    world.setViewFollowing(nullptr);
    world.setDrawByAltitude(false);
    const Box screen(Vector(), WINDOW_HORIZONTAL_CHARS, WINDOW_VERTICAL_CHARS);
    world.setBoundary(screen);
    world.setView(screen);
}

void WorldFixture::TearDown()
{
    clearWorld();
    ASSERT_TRUE(WorldManager::getInstance().objectsOfType("all").isEmpty()) << "an object outlived the test";
}

void WorldFixture::freshWorld()
{
    // TearDown's check runs here too, so an object left over from the first part fails the test.
    TearDown();
    SetUp();
}
