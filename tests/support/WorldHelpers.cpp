/*
 * Test helpers that copy an object list into a vector through its iterator, read a sprite's label,
 * and hand keyboard or step events straight to the world manager's onEvent.
 */
#include "WorldHelpers.h"

#include "EventStep.h"
#include "Object.h"
#include "ObjectList.h"
#include "ObjectListIterator.h"
#include "Sprite.h"
#include "WorldManager.h"

std::vector<Object*> entriesOf(const ObjectList& list)
{
    std::vector<Object*> entries;
    for (ObjectListIterator it(&list); !it.isDone(); it.next())
        entries.push_back(it.currentObject());
    return entries;
}

std::string spriteLabel(const Object* object)
{
    const Sprite* sprite = object->getAnimation().getSprite();
    // An object without a sprite yields an empty label rather than a null dereference.
    return sprite != nullptr ? sprite->getLabel() : "";
}

void broadcastKey(Key key, KeyboardAction action)
{
    EventKeyboard event;
    event.setKey(key);
    event.setKeyboardAction(action);
    WorldManager::getInstance().onEvent(&event);
}

void broadcastStepEvent()
{
    const EventStep step(0);
    WorldManager::getInstance().onEvent(&step);
}
