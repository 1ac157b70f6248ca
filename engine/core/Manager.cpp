#include "Manager.h"

#include "Object.h"
#include "ObjectList.h"
#include "ObjectListIterator.h"
#include "WorldManager.h"

int Manager::startUp()
{
    if (started)
        return 1;
    started = true;
    return 0;
}

void Manager::shutDown()
{
    started = false;
}

int Manager::onEvent(const Event* event) const
{
    // Walk a copy, so objects created by handlers do not receive this event
    const ObjectList all = WorldManager::getInstance().objectsOfType("all");
    int count = 0;
    for (ObjectListIterator it(&all); !it.isDone(); it.next())
    {
        it.currentObject()->eventHandler(event);
        ++count;
    }
    return count;
}
