#pragma once

class EventCollision;
class Object;

/// True when either object of the collision has this type.
bool eitherIs(const EventCollision* collision, const char* type);
/// The object of the collision that is not `self`.
Object* otherThan(const EventCollision* collision, const Object* self);
