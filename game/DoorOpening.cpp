#include "DoorOpening.h"

#include "Event.h"
#include "Sprite.h"
#include "WorldManager.h"
#include "eventTypes.h"
#include "objectTypes.h"
#include "resourceTable.h"

namespace
{
// The world draws each object four times a step, and a frame lasts its sprite's slowdown in draws
constexpr int DRAWS_PER_STEP = 4;
} // namespace

DoorOpening::DoorOpening(Vector where)
{
    setType(DOOR_OPENING_TYPE);
    setSolidness(Solidness::Intangible);
    setPosition(where);
    if (setSprite(DOOR_OPENING_SPRITE) == 0)
    {
        const Sprite* sprite = getAnimation().getSprite();
        stepsLeft = sprite->getFrameCount() * sprite->getSlowdown() / DRAWS_PER_STEP;
    }
}

int DoorOpening::eventHandler(const Event* event)
{
    if (event->getType() == STEP_EVENT && --stepsLeft <= 0)
        WorldManager::getInstance().markForDelete(this);
    return 0;
}
