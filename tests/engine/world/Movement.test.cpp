/*
 * Tests WorldManager::moveObject and the view that follows an object. The solidness of the mover
 * and of what it moves into decides whether the move happens and who gets collision events. Events
 * go to the mover and then to the object moved into, in world order, before any refusal. Leaving
 * the boundary sends one out event. The view centres on the followed object but is clamped inside
 * the boundary, and following stops once the object leaves the world. Objects made with new
 * register themselves, so tests delete only objects the world no longer holds.
 */
#include "Recorder.h"
#include "WorldFixture.h"
#include "WorldManager.h"

#include <gtest/gtest.h>

namespace
{
using MovementTest = WorldFixture;

WorldManager& world()
{
    return WorldManager::getInstance();
}

// Gives a w-by-h box centred on the position.
Recorder* block(Vector where, Solidness solidness, float w = 1, float h = 1)
{
    auto* o = new Recorder("Recorder", where);
    o->setBox(Box(Vector(-w / 2, -h / 2), w, h));
    o->setSolidness(solidness);
    return o;
}

struct SolidnessCase
{
    const char* name;
    Solidness mover;
    Solidness other;
    bool moves;
    bool events;
};
} // namespace

TEST_F(MovementTest, SolidnessDecidesEventsAndRefusals)
{
    // Only blocking-into-blocking refuses the move, and any intangible party suppresses events for
    // both. Boxes are unit squares centred at x 5 and 7. Moving to 6.5 spans the mover over 6 to
    // 7, which overlaps the other's 6.5 to 7.5.
    const SolidnessCase cases[] = {
        {"blocking into blocking", Solidness::Blocking, Solidness::Blocking, false, true},
        {"blocking into passable", Solidness::Blocking, Solidness::Passable, true, true},
        {"passable into blocking", Solidness::Passable, Solidness::Blocking, true, true},
        {"passable into passable", Solidness::Passable, Solidness::Passable, true, true},
        {"intangible mover", Solidness::Intangible, Solidness::Blocking, true, false},
        {"into intangible", Solidness::Blocking, Solidness::Intangible, true, false},
    };
    for (const SolidnessCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        freshWorld();
        auto* mover = block(Vector(5, 5), c.mover);
        auto* other = block(Vector(7, 5), c.other);
        const Vector destination(6.5f, 5);
        EXPECT_EQ(world().moveObject(mover, destination), c.moves ? 0 : -1);
        EXPECT_EQ(mover->getPosition(), c.moves ? destination : Vector(5, 5));

        const auto moverSaw = mover->ofType("vp::collision");
        const auto otherSaw = other->ofType("vp::collision");
        ASSERT_EQ(moverSaw.size(), c.events ? 1u : 0u);
        ASSERT_EQ(otherSaw.size(), c.events ? 1u : 0u);
        if (c.events)
        {
            EXPECT_EQ(moverSaw[0].object1, mover);
            EXPECT_EQ(moverSaw[0].object2, other);
            // The event carries the destination, not the position the mover came from.
            EXPECT_EQ(moverSaw[0].position, destination);
            EXPECT_EQ(otherSaw[0].object1, mover);
        }
    }
}

// At (6,5) the mover's box spans y 4.5 to 5.5, which overlaps the blocker and touches first and
// last at their edges. All three are reported in creation order, and the blocker's refusal does
// not cut off the report for last.
TEST_F(MovementTest, EveryCollisionIsReportedInWorldOrderBeforeTheRefusal)
{
    auto* first = block(Vector(6, 4), Solidness::Passable);
    auto* blocker = block(Vector(6, 5), Solidness::Blocking);
    auto* last = block(Vector(6, 6), Solidness::Passable);
    auto* mover = block(Vector(2, 5), Solidness::Blocking);

    // Each event to the mover is followed by the same event to the object moved into
    std::vector<const Object*> order;
    for (Recorder* r : {first, blocker, last, mover})
        r->onEvent = [&order, r](const Event* e)
        {
            if (e->getType() == "vp::collision")
                order.push_back(r);
        };
    EXPECT_EQ(world().moveObject(mover, Vector(6, 5)), -1);
    EXPECT_EQ(order, (std::vector<const Object*>{mover, first, mover, blocker, mover, last}));
}

TEST_F(MovementTest, RefusalReadsSolidnessAfterTheHandlers)
{
    auto* mover = block(Vector(2, 5), Solidness::Blocking);
    auto* door = block(Vector(3, 5), Solidness::Blocking);
    // The door turns passable in its own collision handler. The move then succeeds, which shows
    // solidness is checked after events are delivered.
    door->onEvent = [door](const Event*) { door->setSolidness(Solidness::Passable); };
    EXPECT_EQ(world().moveObject(mover, Vector(3, 5)), 0);
}

TEST_F(MovementTest, OutEventOnceOnLeavingTheBoundary)
{
    world().setBoundary(Box(Vector(0, 0), 150, 50));
    auto* o = new Recorder("Recorder", Vector(149, 10));
    o->setBox(Box(Vector(0, 0), 1, 1));
    // The 1-by-1 box starts inside the 150-wide boundary at x 149. Moving to 151 takes it outside,
    // and the second move, already outside, sends no further out event.
    world().moveObject(o, Vector(151, 10));
    EXPECT_EQ(o->ofType("vp::out").size(), 1u);
    world().moveObject(o, Vector(152, 10));
    EXPECT_EQ(o->ofType("vp::out").size(), 1u);
}

TEST_F(MovementTest, ViewFollowsWithinTheBoundary)
{
    world().setBoundary(Box(Vector(0, 0), 150, 50));
    world().setView(Box(Vector(0, 0), 80, 24));
    auto* hero = new Recorder("Hero", Vector(10, 10));
    hero->setSolidness(Solidness::Intangible);
    EXPECT_EQ(world().setViewFollowing(hero), 0);
    EXPECT_EQ(world().getView().getCorner(), Vector(0, 0));

    const struct
    {
        Vector where;
        Vector corner;
    } cases[] = {{Vector(75, 25), Vector(35, 13)}, {Vector(149, 49), Vector(70, 26)}, {Vector(10, 10), Vector(0, 0)}};
    for (const auto& c : cases)
    {
        world().moveObject(hero, c.where);
        EXPECT_EQ(world().getView().getCorner(), c.corner);
    }

    // Setting the position directly does not move the view
    hero->setPosition(Vector(75, 25));
    EXPECT_EQ(world().getView().getCorner(), Vector(0, 0));
    EXPECT_EQ(world().getView().getHorizontal(), 80.0f);
}

TEST_F(MovementTest, ViewLargerThanTheBoundarySitsAtZero)
{
    world().setBoundary(Box(Vector(0, 0), 40, 10));
    world().setView(Box(Vector(5, 5), 80, 24));
    // The view is larger than the 40x10 boundary on both axes, so any requested position puts its
    // corner at (0,0).
    world().setViewPosition(Vector(30, 8));
    EXPECT_EQ(world().getView().getCorner(), Vector(0, 0));
}

TEST_F(MovementTest, FollowingNullOrAStrangerAndLosingTheFollowed)
{
    auto* hero = new Recorder("Hero", Vector(10, 10));
    EXPECT_EQ(world().setViewFollowing(hero), 0);
    EXPECT_EQ(world().setViewFollowing(nullptr), 0);
    int notAnObject = 0;
    // An address that is not a registered object is refused with -1, while null is accepted.
    EXPECT_EQ(world().setViewFollowing(reinterpret_cast<Object*>(&notAnObject)), -1);

    // Once the followed object is deleted, a new object at its address is not followed
    world().setBoundary(Box(Vector(0, 0), 150, 50));
    EXPECT_EQ(world().setViewFollowing(hero), 0);
    // markForDelete only queues the object; update actually deletes it, so the stranger may be
    // given the same address.
    world().markForDelete(hero);
    world().update();
    const Vector before = world().getView().getCorner();
    auto* stranger = new Recorder("Stranger", Vector(10, 10));
    stranger->setSolidness(Solidness::Intangible);
    world().moveObject(stranger, Vector(140, 40));
    EXPECT_EQ(world().getView().getCorner(), before);
}

TEST_F(MovementTest, AnObjectRegisteredTwiceIsFollowedUntilItsLastRegistrationGoes)
{
    world().setBoundary(Box(Vector(0, 0), 150, 50));
    auto* hero = new Recorder("Hero", Vector(10, 10));
    hero->setSolidness(Solidness::Intangible);
    // Inserting an already registered object lists it twice, so one removeObject still leaves it
    // in the world and followed.
    ASSERT_EQ(world().insertObject(hero), 0);
    ASSERT_EQ(world().setViewFollowing(hero), 0);

    ASSERT_EQ(world().removeObject(hero), 0);
    world().moveObject(hero, Vector(75, 25));
    EXPECT_EQ(world().getView().getCorner(), Vector(35, 13)) << "still in the world, still followed";

    ASSERT_EQ(world().removeObject(hero), 0);
    world().moveObject(hero, Vector(10, 10));
    EXPECT_EQ(world().getView().getCorner(), Vector(35, 13)) << "gone from the world, no longer followed";
    delete hero;
}

TEST_F(MovementTest, EmptyingTheWorldStopsTheFollowing)
{
    const struct
    {
        const char* how;
        // Plain function pointers work here because the lambdas capture nothing.
        void (*empty)();
    } cases[] = {{"startUp", [] { world().startUp(); }}, {"shutDown", [] { world().shutDown(); }}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.how);
        world().setBoundary(Box(Vector(0, 0), 150, 50));
        world().setView(Box(Vector(0, 0), 80, 24));
        auto* hero = new Recorder("Hero", Vector(10, 10));
        hero->setSolidness(Solidness::Intangible);
        ASSERT_EQ(world().setViewFollowing(hero), 0);

        c.empty();
        // Both startUp and shutDown leave the world with no objects at all.
        ASSERT_TRUE(world().objectsOfType("all").isEmpty());
        // The object lives on outside the world; moving it must not carry the view
        world().moveObject(hero, Vector(75, 25));
        EXPECT_EQ(world().getView().getCorner(), Vector(0, 0));
        // The world no longer holds the hero, so the test must delete it itself.
        delete hero;
    }
}
