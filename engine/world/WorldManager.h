#pragma once

#include "Box.h"
#include "Manager.h"
#include "ObjectList.h"
#include "Vector.h"
#include "WorldIndex.h"

#include <string>

class Object;

/// Holds every object of the game; deletes, moves, collides and draws them once per step,
/// and keeps the world boundary and the view.
class WorldManager : public Manager
{
public:
    /// The one world manager.
    static WorldManager& getInstance();

    /// Empties the object list and the deletion queue (deleting nothing). Always 0.
    int startUp() override;
    /// Empties both lists without deleting the objects, then clears the started flag.
    void shutDown() override;

    /// Registers o. 0, or -1 when the world already holds 5000 objects.
    int insertObject(Object* o);
    /// Unregisters o, keeping the others in order. 0, or -1 when o is not in the world.
    int removeObject(Object* o);
    /// A copy of every object for "all", else the objects whose type equals `type` exactly, in world order.
    ObjectList objectsOfType(const std::string& type) const;
    /// Queues o for deletion at the next update (once). 0, or -1 when the queue is full.
    int markForDelete(Object* o);
    /// Deletes the queued objects, then moves every object whose velocity is not zero.
    void update();
    /// Four passes over the world, drawing what meets the view and then, over it, every
    /// screen-anchored object: each such object's draw() runs four times a step, and as drawing
    /// advances an animation, a sprite's slowdown counts draws, four to a step (see Object::draw()).
    void draw();
    /// Draws by altitude (true): in each pass altitude 0 first and 4 last, so higher objects cover
    /// lower ones, each altitude in world order. Off (false) at start: world order alone, so a
    /// later-registered object covers an earlier one.
    void setDrawByAltitude(bool byAltitude) { drawByAltitude = byAltitude; }
    /// Whether drawing goes by altitude.
    bool getDrawByAltitude() const { return drawByAltitude; }

    /// Sets the world's extent.
    void setBoundary(Box newBoundary) { boundary = newBoundary; }
    /// The world's extent.
    Box getBoundary() const { return boundary; }
    /// Sets the part of the world shown.
    void setView(Box newView) { view = newView; }
    /// The part of the world shown.
    Box getView() const { return view; }
    /// The non-intangible objects other than o that o would overlap standing at `where`, in world order.
    ObjectList getCollisions(const Object* o, Vector where) const;
    /// The same answer by the plain walk of the world, kept as the reference the index is held to.
    ObjectList getCollisionsByWalk(const Object* o, Vector where) const;
    /// Moves o to `where` under the collision rules. 0 when moved, -1 when refused.
    int moveObject(Object* o, Vector where);
    /// Centres the view on `where`, clamped to the boundary.
    void setViewPosition(Vector where);
    /// Makes the view follow o (null stops following): each move of o by its velocity in update(),
    /// or by moveObject(), centres the view on it (setViewPosition()); Object::setPosition() moves
    /// it without the view. 0, or -1 when o is not in the world.
    int setViewFollowing(Object* o);

    /// Keeps the collision index in step after o's position or box changed; ignores objects not in the world.
    void objectChanged(Object* o);
    /// Stops the world: no step event, no update and no animation until resume; input reaches
    /// only `keeper` (the object that shows the pause and ends it). Its removal from the world
    /// resumes too.
    void pause(Object* keeper);
    /// Lets the world run again.
    void resume();
    /// Whether the world stands still.
    bool isPaused() const { return pauseKeeper != nullptr; }
    /// The one object input reaches while the world stands still; null while it runs.
    Object* getPauseKeeper() const { return pauseKeeper; }

    /// Answers collision queries through the index (true, the default) or by the plain walk alone
    /// (false), which gives the same answers; for tests and benchmarks.
    void setIndexed(bool useIndex);

private:
    WorldManager() = default;
    // Draws o; while paused, keeps its animation where it was
    void drawHeld(Object* o) const;

    ObjectList updates;
    ObjectList deletions;
    // Queue entries before this position are already deleted by the running update
    int deletionsDone = 0;
    Box boundary;
    Box view;
    Object* viewFollowing = nullptr;
    WorldIndex index;
    bool indexed = true;
    bool drawByAltitude = false;
    Object* pauseKeeper = nullptr;

    // One walk of the world drawing what is to be seen: the screen-anchored displays or the rest,
    // only objects at `altitude` unless it is ALL_ALTITUDES
    static constexpr int ALL_ALTITUDES = -1;
    void drawWalk(int altitude, bool anchored);
};
