/*
 * Keeps both object pointers and the position as given, then tags the collision type.
 */
#include "EventCollision.h"

#include "eventTypes.h"

EventCollision::EventCollision(Object* mover, Object* other, Vector where)
    : object1(mover), object2(other), position(where)
{
    setType(COLLISION_EVENT);
}
