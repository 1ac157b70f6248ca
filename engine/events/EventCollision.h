#pragma once

#include "Event.h"
#include "Vector.h"

class Object;

/// A move that made two objects overlap: object1 moved into object2 while going to position.
class EventCollision : public Event
{
public:
    /// A collision of mover with other at the place where.
    EventCollision(Object* mover, Object* other, Vector where);

    /// The object that moved.
    Object* getObject1() const { return object1; }
    /// The object it ran into.
    Object* getObject2() const { return object2; }
    /// Where the mover asked to move.
    Vector getPosition() const { return position; }
    /// Sets the object that moved.
    void setObject1(Object* mover) { object1 = mover; }
    /// Sets the object it ran into.
    void setObject2(Object* other) { object2 = other; }
    /// Sets where the mover asked to move.
    void setPosition(Vector where) { position = where; }

private:
    Object* object1 = nullptr;
    Object* object2 = nullptr;
    Vector position;
};
