#pragma once

#include "Event.h"
#include "Vector.h"

class Object;

/// A move that made two objects overlap: object1 moved into object2 while going to position.
class EventCollision : public Event
{
public:
    EventCollision(Object* mover, Object* other, Vector where);

    Object* getObject1() const { return object1; }
    Object* getObject2() const { return object2; }
    Vector getPosition() const { return position; }
    void setObject1(Object* mover) { object1 = mover; }
    void setObject2(Object* other) { object2 = other; }
    void setPosition(Vector where) { position = where; }

private:
    Object* object1 = nullptr;
    Object* object2 = nullptr;
    Vector position;
};
