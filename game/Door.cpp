/*
 * Bars the boss room. Step events drive a counter that spawns a gnat, with a sound, whenever the
 * counter reaches SPAWN_INTERVAL. Button events count presses. The second press creates the boss,
 * its health display and the opening animation at the door's position, plays the opening sound,
 * then removes the door.
 */
#include "Door.h"

#include "Boss.h"
#include "BossHealth.h"
#include "DoorOpening.h"
#include "Event.h"
#include "Gnat.h"
#include "ResourceManager.h"
#include "WorldManager.h"
#include "eventTypes.h"
#include "objectTypes.h"
#include "playSound.h"
#include "resourceTable.h"

namespace
{
constexpr int SPAWN_INTERVAL = 100;
constexpr int PRESSES_TO_OPEN = 2;
} // namespace

Door::Door()
{
    setType(DOOR_TYPE);
    setSprite(DOOR_SPRITE);
    setPosition(Vector(50, 3));
    setSolidness(Solidness::Blocking);
}

int Door::eventHandler(const Event* event)
{
    const std::string eventType = event->getType();
    // A gnat comes with every 101st step event while the door stands
    if (eventType == STEP_EVENT)
    {
        // The counter runs from 0 to 100 and resets when it spawns, so one gnat comes every 101
        // steps.
        if (spawnTimer == SPAWN_INTERVAL)
        {
            playSound(SPAWN_SOUND);
            new Gnat;
            spawnTimer = 0;
        }
        else
        {
            ++spawnTimer;
        }
    }
    // The second press opens the door into the boss
    if (eventType == BUTTON_EVENT)
    {
        ++pressCount;
        if (pressCount >= PRESSES_TO_OPEN)
        {
            Sound* opening = ResourceManager::getInstance().getSound(DOOR_OPEN_SOUND);
            new Boss;
            new BossHealth;
            new DoorOpening(getPosition());
            // The opening sound plays only when its resource was found.
            if (opening != nullptr)
                opening->play(false);
            WorldManager::getInstance().markForDelete(this);
        }
    }
    return 0;
}
