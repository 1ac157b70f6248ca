#include "GameOver.h"

#include "DisplayManager.h"
#include "Event.h"
#include "GameStart.h"
#include "ObjectListIterator.h"
#include "Sprite.h"
#include "WorldManager.h"
#include "eventTypes.h"
#include "objectTypes.h"
#include "resourceTable.h"
#include "utility.h"

#include <algorithm>
#include <limits>

GameOver::GameOver() : GameOver(GAME_OVER_SPRITE) {}

GameOver::GameOver(const std::string& label)
{
    setType(GAME_OVER_TYPE);
    // The picture shows for its frame count plus its slowdown, in steps
    if (setSprite(label) == 0)
    {
        // Summed wide and held at the largest int, however large the slowdown
        const Sprite* sprite = getAnimation().getSprite();
        const long long steps = static_cast<long long>(sprite->getFrameCount()) + sprite->getSlowdown();
        timeToLive = static_cast<int>(std::min<long long>(steps, std::numeric_limits<int>::max()));
    }
    setAltitude(4);
    setLocation(ViewLocation::CenterCenter);
    const DisplayManager& display = DisplayManager::getInstance();
    setPosition(viewToWorld(
        Vector(static_cast<float>(display.getHorizontal() / 2), static_cast<float>(display.getVertical() / 2))));
}

GameOver::~GameOver()
{
    // Clear the whole world, this screen included, and put a fresh start screen in its place
    WorldManager& world = WorldManager::getInstance();
    const ObjectList all = world.objectsOfType("all");
    for (ObjectListIterator it(&all); !it.isDone(); it.next())
        world.markForDelete(it.currentObject());
    new GameStart;
}

int GameOver::eventHandler(const Event* event)
{
    if (event->getType() != STEP_EVENT)
        return 0;
    --timeToLive;
    if (timeToLive <= 0)
        WorldManager::getInstance().markForDelete(this);
    return 1;
}

int GameOver::draw()
{
    return Object::draw();
}
