#include "DoorOpening.h"

#include "Event.h"
#include "Sprite.h"
#include "WorldManager.h"
#include "eventTypes.h"
#include "objectTypes.h"
#include "resourceTable.h"

#include <algorithm>
#include <limits>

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
        // Reckoned wide and held at the largest int, whatever the picture's file says
        const Sprite* sprite = getAnimation().getSprite();
        const long long steps =
            static_cast<long long>(sprite->getFrameCount()) * sprite->getSlowdown() / DRAWS_PER_STEP;
        stepsLeft = static_cast<int>(std::min<long long>(steps, std::numeric_limits<int>::max()));
    }
}

int DoorOpening::eventHandler(const Event* event)
{
    if (event->getType() == STEP_EVENT && --stepsLeft <= 0)
        WorldManager::getInstance().markForDelete(this);
    return 0;
}
