#include "WorldManager.h"

#include "EventCollision.h"
#include "EventOut.h"
#include "Object.h"
#include "ObjectListIterator.h"
#include "ViewObject.h"
#include "utility.h"

namespace
{
constexpr int DRAW_PASSES = 4;

bool contains(const ObjectList& list, const Object* o)
{
    for (ObjectListIterator it(&list); !it.isDone(); it.next())
        if (it.currentObject() == o)
            return true;
    return false;
}
} // namespace

WorldManager& WorldManager::getInstance()
{
    static WorldManager instance;
    return instance;
}

int WorldManager::startUp()
{
    updates.clear();
    deletions.clear();
    index.clear();
    viewFollowing = nullptr;
    return 0;
}

void WorldManager::shutDown()
{
    updates.clear();
    deletions.clear();
    index.clear();
    viewFollowing = nullptr;
    Manager::shutDown();
}

int WorldManager::insertObject(Object* o)
{
    if (updates.insert(o) != 0)
        return -1;
    if (indexed)
        index.insert(o);
    return 0;
}

int WorldManager::removeObject(Object* o)
{
    const int result = updates.remove(o);
    if (result == 0 && indexed)
        index.remove(o);
    // A followed object that leaves the world must not be compared against later; one registered
    // twice is still in it after losing one registration
    if (result == 0 && o == viewFollowing && !contains(updates, o))
        viewFollowing = nullptr;
    // A pause whose keeper is gone could never end
    if (result == 0 && o == pauseKeeper && !contains(updates, o))
        pauseKeeper = nullptr;
    return result;
}

ObjectList WorldManager::objectsOfType(const std::string& type) const
{
    if (type == "all")
        return updates;
    ObjectList matches;
    for (ObjectListIterator it(&updates); !it.isDone(); it.next())
        if (it.currentObject()->getType() == type)
            matches.insert(it.currentObject());
    return matches;
}

int WorldManager::markForDelete(Object* o)
{
    // Already queued, so nothing to add. An entry that the running update has deleted counts only
    // while no object at its address is in the world: one that is was made since, at the freed
    // address, and must still be deletable; otherwise it is that same deleted object, queued again
    // by an owner's destructor, and queuing it once more would delete it twice.
    int position = 0;
    for (ObjectListIterator it(&deletions); !it.isDone(); it.next(), ++position)
        if (it.currentObject() == o && (position >= deletionsDone || !contains(updates, o)))
            return 0;
    return deletions.insert(o);
}

void WorldManager::update()
{
    // Delete the queued objects; destructors may queue more, which this walk also reaches
    int position = 0;
    for (ObjectListIterator it(&deletions); !it.isDone(); it.next(), ++position)
    {
        deletionsDone = position;
        delete it.currentObject();
    }
    deletions.clear();
    deletionsDone = 0;

    // Move every object whose velocity takes it somewhere; objects created here join the walk
    for (ObjectListIterator it(&updates); !it.isDone(); it.next())
    {
        Object* o = it.currentObject();
        const Vector destination = o->predictPosition();
        if (destination != o->getPosition())
            moveObject(o, destination);
    }
}

void WorldManager::pause(Object* keeper)
{
    pauseKeeper = keeper;
}

void WorldManager::resume()
{
    pauseKeeper = nullptr;
}

void WorldManager::draw()
{
    // In each pass the world first, then the screen-anchored displays over it, so that nothing
    // passing by covers them
    for (int pass = 0; pass < DRAW_PASSES; ++pass)
    {
        for (const bool anchored : {false, true})
        {
            if (!drawByAltitude)
            {
                drawWalk(ALL_ALTITUDES, anchored);
                continue;
            }
            // Lowest first, so each altitude covers those below it
            for (int altitude = Object::MIN_ALTITUDE; altitude <= Object::MAX_ALTITUDE; ++altitude)
                drawWalk(altitude, anchored);
        }
    }
}

void WorldManager::drawWalk(int altitude, bool anchored)
{
    for (ObjectListIterator it(&updates); !it.isDone(); it.next())
    {
        Object* o = it.currentObject();
        if (altitude != ALL_ALTITUDES && o->getAltitude() != altitude)
            continue;
        if ((dynamic_cast<ViewObject*>(o) != nullptr) != anchored)
            continue;
        // Screen-anchored displays place themselves relative to the view, so they always draw
        if (!anchored && !boxesIntersect(worldBox(o), view))
            continue;
        drawHeld(o);
    }
}

void WorldManager::drawHeld(Object* o) const
{
    if (pauseKeeper == nullptr)
    {
        o->draw();
        return;
    }
    // Drawing advances an animation: while the world stands still, every picture holds
    const Animation held = o->getAnimation();
    o->draw();
    o->setAnimation(held);
}

ObjectList WorldManager::getCollisions(const Object* o, Vector where) const
{
    ObjectList collisions;
    // The index declines what it cannot answer exactly; the walk answers that
    if (!indexed || !index.findCollisions(o, worldBox(o, where), collisions))
        collisions = getCollisionsByWalk(o, where);
    return collisions;
}

ObjectList WorldManager::getCollisionsByWalk(const Object* o, Vector where) const
{
    ObjectList collisions;
    const Box moverBox = worldBox(o, where);
    for (ObjectListIterator it(&updates); !it.isDone(); it.next())
    {
        Object* other = it.currentObject();
        if (other != o && other->isSolid() && boxesIntersect(moverBox, worldBox(other)))
            collisions.insert(other);
    }
    return collisions;
}

int WorldManager::moveObject(Object* o, Vector where)
{
    // Tell both sides of every collision, then refuse if two Blocking objects met
    if (o->isSolid())
    {
        const ObjectList collisions = getCollisions(o, where);
        bool moveAllowed = true;
        for (ObjectListIterator it(&collisions); !it.isDone(); it.next())
        {
            Object* other = it.currentObject();
            const EventCollision collision(o, other, where);
            o->eventHandler(&collision);
            other->eventHandler(&collision);
            if (other->getSolidness() == Solidness::Blocking && o->getSolidness() == Solidness::Blocking)
                moveAllowed = false;
        }
        if (!moveAllowed)
            return -1;
    }

    // Move, and tell the mover once when it leaves the world
    const Box origBox = worldBox(o);
    // The setter also refiles o in the collision index (through objectChanged), so every query from
    // here on, the handlers' below included, finds o at its new place
    o->setPosition(where);
    const Box newBox = worldBox(o);
    if (boxesIntersect(origBox, boundary) && !boxesIntersect(newBox, boundary))
    {
        const EventOut out;
        o->eventHandler(&out);
    }

    if (o == viewFollowing)
        setViewPosition(o->getPosition());
    return 0;
}

void WorldManager::setViewPosition(Vector where)
{
    // Right and bottom clamps first, so a view larger than the boundary sits at 0
    float x = where.getX() - view.getHorizontal() / 2;
    if (boundary.getHorizontal() < x + view.getHorizontal())
        x = boundary.getHorizontal() - view.getHorizontal();
    if (x < 0)
        x = 0;

    float y = where.getY() - view.getVertical() / 2;
    if (boundary.getVertical() < y + view.getVertical())
        y = boundary.getVertical() - view.getVertical();
    if (y < 0)
        y = 0;

    view.setCorner(Vector(x, y));
}

int WorldManager::setViewFollowing(Object* o)
{
    if (o == nullptr)
    {
        viewFollowing = nullptr;
        return 0;
    }
    if (!contains(updates, o))
        return -1;
    viewFollowing = o;
    setViewPosition(o->getPosition());
    return 0;
}

void WorldManager::objectChanged(Object* o)
{
    if (indexed)
        index.refile(o);
}

void WorldManager::setIndexed(bool useIndex)
{
    if (useIndex == indexed)
        return;
    // Off, the index is dropped rather than kept; back on, it is rebuilt in world order
    indexed = useIndex;
    index.clear();
    if (indexed)
        for (ObjectListIterator it(&updates); !it.isDone(); it.next())
            index.insert(it.currentObject());
}
