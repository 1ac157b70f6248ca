#pragma once

#include "EventKeyboard.h"

#include <string>
#include <vector>

class Object;
class ObjectList;

/// The list's objects, in its order.
std::vector<Object*> entriesOf(const ObjectList& list);
/// The label of the object's sprite, or "" when it has none.
std::string spriteLabel(const Object* object);
/// Hands one keyboard event straight to the world's objects.
void broadcastKey(Key key, KeyboardAction action);
/// Hands one step event (step 0) straight to the world's objects; nothing moves.
void broadcastStepEvent();
