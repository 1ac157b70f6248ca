/*
 * Helpers that read a collision's pair of objects without knowing which side is which.
 */
#include "collisionRules.h"

#include "EventCollision.h"
#include "Object.h"

bool eitherIs(const EventCollision* collision, const char* type)
{
    return collision->getObject1()->getType() == type || collision->getObject2()->getType() == type;
}

Object* otherThan(const EventCollision* collision, const Object* self)
{
    // When self is neither object, the first object is returned.
    return collision->getObject1() == self ? collision->getObject2() : collision->getObject1();
}
