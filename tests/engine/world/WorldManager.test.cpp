/*
 * Exercises the world manager singleton: exact type queries, the deletion queue that update()
 * empties, the move pass and the four-pass draw. Each test creates objects with new, and the
 * counts show they register with the world as they are built; it then marks them and calls
 * update(), so destruction happens while the queue is being walked. Helper classes count
 * destructions or write their draws into shared lists, and the assertions read order and counts
 * back from those. Tests that change the draw-by-altitude setting turn it off again before they
 * end, so later tests find the default.
 */
#include "WorldManager.h"

#include "EventStep.h"
#include "ObjectListIterator.h"
#include "Recorder.h"
#include "ViewObject.h"
#include "WorldFixture.h"
#include "WorldHelpers.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{
using WorldTest = WorldFixture;

// Shorthand for the singleton that every test below uses.
WorldManager& world()
{
    return WorldManager::getInstance();
}

// A recorder with a box of the given extents centred on its position
Recorder* block(Vector where, Solidness solidness, float w = 1, float h = 1, std::string type = "Recorder")
{
    // The recorder takes its type by move, so the caller's default string is consumed here.
    auto* o = new Recorder(std::move(type), where);
    // The box is relative to the position, with its corner at (-w/2, -h/2). A 1x1 block at (5, 5)
    // therefore spans 4.5 to 5.5 on both axes.
    o->setBox(Box(Vector(-w / 2, -h / 2), w, h));
    o->setSolidness(solidness);
    return o;
}

// Counts its destructions and may queue another object when it goes
class Doomed : public Object
{
public:
    // The counter is held by reference, so the test's local int must outlive the object. The
    // companion is not owned; it is only queued for deletion.
    Doomed(int& deaths, Object* takeAlong = nullptr) : counter(deaths), companion(takeAlong) {}
    ~Doomed() override
    {
        ++counter;
        // This marks an object from inside a destructor, so the world's queue grows while update()
        // is walking it.
        if (companion != nullptr)
            WorldManager::getInstance().markForDelete(companion);
    }

private:
    int& counter;
    Object* companion;
};
} // namespace

TEST_F(WorldTest, QueriesByExactType)
{
    auto* wall = new Recorder("Wall");
    new Recorder("wall");
    new Recorder("Wall-H-50");
    auto* wall2 = new Recorder("Wall");
    // "all" counts every registered object. Type matching is exact and case-sensitive, so "wall"
    // and "Wall-H-50" are not found as "Wall".
    EXPECT_EQ(world().objectsOfType("all").getCount(), 4);
    EXPECT_EQ(entriesOf(world().objectsOfType("Wall")), (std::vector<Object*>{wall, wall2}));
    EXPECT_TRUE(world().objectsOfType("Nothing").isEmpty());
    // An address that was never registered makes removeObject return -1.
    EXPECT_EQ(world().removeObject(reinterpret_cast<Object*>(&world())), -1);
}

TEST_F(WorldTest, MarkingTwiceDeletesOnce)
{
    int deaths = 0;
    auto* doomed = new Doomed(deaths);
    // Repeated marks all return 0, yet the object is destroyed only once.
    EXPECT_EQ(world().markForDelete(doomed), 0);
    EXPECT_EQ(world().markForDelete(doomed), 0);
    EXPECT_EQ(world().markForDelete(doomed), 0);
    world().update();
    EXPECT_EQ(deaths, 1);
    EXPECT_TRUE(world().objectsOfType("all").isEmpty());
}

TEST_F(WorldTest, DestructorsMayQueueMoreDeletionsInTheSameUpdate)
{
    int deaths = 0;
    auto* second = new Doomed(deaths);
    // The first object's destructor queues the second during the same update, so both die and
    // deaths reaches 2.
    auto* first = new Doomed(deaths, second);
    world().markForDelete(first);
    world().update();
    EXPECT_EQ(deaths, 2);
}

TEST_F(WorldTest, AnOwnerQueuedAfterWhatItOwnsDeletesItOnce)
{
    // The owned object goes first; the owner's destructor then queues it again, as the hero does
    // its aim marker: it is already queued (and gone), so nothing is added
    int deaths = 0;
    auto* owned = new Doomed(deaths);
    auto* owner = new Doomed(deaths, owned);
    // The owned object is queued ahead of its owner.
    world().markForDelete(owned);
    world().markForDelete(owner);
    world().update();
    EXPECT_EQ(deaths, 2);
    EXPECT_TRUE(world().objectsOfType("all").isEmpty());
    // A second update destroys nothing more, so nothing was carried over in the queue.
    world().update();
    EXPECT_EQ(deaths, 2) << "nothing stays queued for the next update";
}

TEST_F(WorldTest, AnObjectAtADeletedObjectsAddressIsStillDeletedInTheSameUpdate)
{
    // The first deletion frees a block; the second one's destructor makes an object of the same
    // size (which the allocator is likely to place there) and queues it
    int deaths = 0;
    auto* first = new Doomed(deaths);
    Doomed* reborn = nullptr;
    // On destruction it creates a Doomed and queues it. That object may land at the address just
    // freed by the first deletion, and it must still be deleted in the same walk.
    struct Spawner : Object
    {
        Spawner(int& counter, Doomed*& made) : deaths(counter), spawned(made) {}
        ~Spawner() override
        {
            spawned = new Doomed(deaths);
            WorldManager::getInstance().markForDelete(spawned);
        }
        int& deaths;
        Doomed*& spawned;
    };
    auto* spawner = new Spawner(deaths, reborn);
    world().markForDelete(first);
    world().markForDelete(spawner);
    world().update();
    EXPECT_EQ(deaths, 2) << "the object made during the walk must be deleted in it too";
    EXPECT_TRUE(world().objectsOfType("all").isEmpty());
}

TEST_F(WorldTest, NullEntriesInTheQueueAreSkipped)
{
    // Marking null is accepted with 0, and update() passes over the entry.
    EXPECT_EQ(world().markForDelete(nullptr), 0);
    world().update();
    EXPECT_TRUE(world().objectsOfType("all").isEmpty());
}

TEST_F(WorldTest, FullWorldAndFullQueueRefuse)
{
    std::vector<Object*> made;
    // MAX_OBJECTS is 5000, as the count check below confirms. The extra object is not registered,
    // so removing it fails and the test deletes it by hand.
    for (int i = 0; i < ObjectList::MAX_OBJECTS; ++i)
        made.push_back(new Object);
    auto* extra = new Object;
    EXPECT_EQ(world().objectsOfType("all").getCount(), 5000);
    EXPECT_EQ(world().removeObject(extra), -1) << "the 5001st object stays unregistered";
    delete extra;

    for (Object* o : made)
        ASSERT_EQ(world().markForDelete(o), 0);
    int sentinel = 0;
    // With the queue already holding 5000 entries, one more mark is refused with -1.
    EXPECT_EQ(world().markForDelete(reinterpret_cast<Object*>(&sentinel)), -1);
    world().update();
    EXPECT_TRUE(world().objectsOfType("all").isEmpty());
}

TEST_F(WorldTest, MarkedDuringTheStepEventGoesBeforeAnythingMoves)
{
    auto* mover = block(Vector(5, 5), Solidness::Blocking);
    mover->setVelocity(Vector(1, 0));
    auto* doomed = block(Vector(6, 5), Solidness::Blocking);
    // The object marks itself when it receives the step event, before update() runs.
    doomed->onEvent = [doomed](const Event* e)
    {
        if (e->getType() == "vp::step")
            WorldManager::getInstance().markForDelete(doomed);
    };
    const EventStep step(0);
    world().onEvent(&step);
    world().update();
    // The doomed block stood one cell to the right, in the mover's path. The mover reaches (6, 5)
    // with no collision event only because that block was deleted before the move.
    EXPECT_EQ(mover->getPosition(), Vector(6, 5)) << "the doomed object must be gone before the move";
    EXPECT_TRUE(mover->ofType("vp::collision").empty());
}

TEST_F(WorldTest, StillObjectsAreNeverMovers)
{
    // Two overlapping blocking objects with zero velocity receive no events at all from update().
    auto* a = block(Vector(5, 5), Solidness::Blocking);
    auto* b = block(Vector(5, 5), Solidness::Blocking);
    world().update();
    EXPECT_TRUE(a->events.empty());
    EXPECT_TRUE(b->events.empty());
}

TEST_F(WorldTest, ObjectsCreatedDuringTheMovePassMoveInTheSameWalk)
{
    // The spawner moves from (2, 2) to (3, 2) onto the passable target, and the target's collision
    // handler then creates a new object.
    auto* spawner = block(Vector(2, 2), Solidness::Intangible);
    spawner->setVelocity(Vector(1, 0));
    Recorder* spawned = nullptr;
    auto* target = block(Vector(3, 2), Solidness::Passable);
    target->onEvent = [&spawned](const Event* e)
    {
        if (e->getType() == "vp::collision" && spawned == nullptr)
        {
            spawned = new Recorder("spawned", Vector(40, 10));
            spawned->setVelocity(Vector(0, 1));
        }
    };
    spawner->setSolidness(Solidness::Passable);
    world().update();
    ASSERT_NE(spawned, nullptr);
    // The object created mid-pass moves in the same update, going from (40, 10) with velocity (0,
    // 1) to (40, 11).
    EXPECT_EQ(spawned->getPosition(), Vector(40, 11));
}

TEST_F(WorldTest, DrawsFourPassesOfWhatMeetsTheView)
{
    auto* visible = block(Vector(10, 10), Solidness::Blocking);
    // x = 80 still meets the default view but x = 80.5 does not. Each drawn object is drawn once
    // per pass, which gives four draws.
    auto* onEdge = new Recorder("edge", Vector(80, 5));
    auto* outside = new Recorder("outside", Vector(80.5f, 5));
    world().draw();
    EXPECT_EQ(visible->draws, 4);
    EXPECT_EQ(onEdge->draws, 4);
    EXPECT_EQ(outside->draws, 0);
}

TEST_F(WorldTest, ViewObjectsDrawWhereverTheyStand)
{
    // A screen-anchored object counts its draws; its box lies far outside the view
    struct CountingView : ViewObject
    {
        // The object returns its running count, so the total shows how many passes reached it.
        int draw() override { return ++draws; }
        int draws = 0;
    };
    auto* display = new CountingView;
    // It draws on every pass even though its position lies far outside the view.
    display->setPosition(Vector(500, 500));
    world().draw();
    EXPECT_EQ(display->draws, 4);
}

namespace
{
// Writes its name into a shared list each time it is drawn
class Painter : public Object
{
public:
    Painter(std::vector<std::string>& drawnOrder, std::string paintName, int height)
        : order(drawnOrder), name(std::move(paintName))
    {
        // All painters share one position and differ only in altitude.
        setPosition(Vector(10, 10));
        setAltitude(height);
    }
    int draw() override
    {
        order.push_back(name);
        return 0;
    }

private:
    std::vector<std::string>& order;
    std::string name;
};
} // namespace

TEST_F(WorldTest, DrawingGoesByAltitudeOnlyWhenAsked)
{
    std::vector<std::string> order;
    new Painter(order, "high", 4);
    new Painter(order, "low", 0);
    new Painter(order, "middle a", 2);
    new Painter(order, "middle b", 2);
    // World order is creation order. Sorting by altitude goes from low to high, and the two
    // objects at altitude 2 keep their creation order.
    const std::vector<std::string> inWorldOrder = {"high", "low", "middle a", "middle b"};
    const std::vector<std::string> byAltitude = {"low", "middle a", "middle b", "high"};
    // When set is false, the case leaves the setting alone and checks the default.
    const struct
    {
        const char* what;
        bool set;
        bool byAltitude;
        const std::vector<std::string>& pass;
    } cases[] = {
        {"by default", false, false, inWorldOrder},
        {"asked for", true, true, byAltitude},
        {"turned off again", true, false, inWorldOrder},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        if (c.set)
            world().setDrawByAltitude(c.byAltitude);
        EXPECT_EQ(world().getDrawByAltitude(), c.byAltitude);
        order.clear();
        world().draw();
        // Four passes, each in the same order
        std::vector<std::string> fourPasses;
        for (int pass = 0; pass < 4; ++pass)
            fourPasses.insert(fourPasses.end(), c.pass.begin(), c.pass.end());
        EXPECT_EQ(order, fourPasses);
    }
    // Restores the default for later tests.
    world().setDrawByAltitude(false);
}

// Each pass draws the world in its order, then the screen-anchored displays over it, so that
// an object registered after a display never covers it
TEST_F(WorldTest, EachPassDrawsTheWorldThenTheDisplaysOverIt)
{
    std::vector<std::string> order;
    struct JournalView : ViewObject
    {
        explicit JournalView(std::vector<std::string>* into) : journal(into) {}
        int draw() override
        {
            journal->push_back("display");
            return 0;
        }
        std::vector<std::string>* journal;
    };
    struct JournalObject : Object
    {
        JournalObject(std::vector<std::string>* into, const char* nameOf) : journal(into), name(nameOf)
        {
            setPosition(Vector(10, 10));
        }
        int draw() override
        {
            journal->push_back(name);
            return 0;
        }
        std::vector<std::string>* journal;
        const char* name;
    };
    new JournalObject(&order, "first");
    new JournalView(&order);
    // Also when drawing goes by altitude, under an object at the highest altitude
    (new JournalObject(&order, "second"))->setAltitude(Object::MAX_ALTITUDE);
    // The same order is expected in both drawing modes.
    for (const bool byAltitude : {false, true})
    {
        world().setDrawByAltitude(byAltitude);
        order.clear();
        world().draw();
        std::vector<std::string> expected;
        for (int pass = 0; pass < 4; ++pass)
            expected.insert(expected.end(), {"first", "second", "display"});
        EXPECT_EQ(order, expected) << (byAltitude ? "by altitude" : "in world order");
    }
    world().setDrawByAltitude(false);
}
