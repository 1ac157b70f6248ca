#include "Gnat.h"

#include "Event.h"
#include "ObjectListIterator.h"
#include "WorldManager.h"
#include "eventTypes.h"
#include "objectTypes.h"
#include "resourceTable.h"

#include <cstdlib>

namespace
{
// Each step covers this share of the remaining distance to the hero
constexpr float HOMING = 0.1f;
} // namespace

Gnat::Gnat()
{
    setType(ENEMY_TYPE);
    setSprite(GNAT_SPRITE);
    setSolidness(Solidness::Passable);
    // Same generator and order as the floor tiles: y first, then x
    const int y = std::rand() % 50;
    const int x = std::rand() % 150;
    setPosition(Vector(static_cast<float>(x), static_cast<float>(y)));
}

int Gnat::eventHandler(const Event* event)
{
    if (event->getType() != STEP_EVENT)
        return 0;
    const ObjectList heroes = WorldManager::getInstance().objectsOfType(PLAYER_TYPE);
    if (heroes.isEmpty())
        return -1;
    const Object* hero = ObjectListIterator(&heroes).currentObject();
    setVelocity((hero->getPosition() - getPosition()) * HOMING);
    return 0;
}

int Gnat::draw()
{
    return Object::draw();
}
