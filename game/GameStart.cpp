#include "GameStart.h"

#include "DisplayManager.h"
#include "EventKeyboard.h"
#include "GameManager.h"
#include "LevelStart.h"
#include "WorldManager.h"
#include "eventTypes.h"
#include "objectTypes.h"
#include "resourceTable.h"
#include "utility.h"

GameStart::GameStart()
{
    setType(GAME_START_TYPE);
    setSprite(GAME_START_SPRITE);
    setSolidness(Solidness::Intangible);
    setLocation(ViewLocation::CenterCenter);
    setAltitude(0);
    // The picture stands at the centre of the view as it is now
    const DisplayManager& display = DisplayManager::getInstance();
    setPosition(viewToWorld(
        Vector(static_cast<float>(display.getHorizontal() / 2), static_cast<float>(display.getVertical() / 2))));
}

int GameStart::eventHandler(const Event* event)
{
    if (event->getType() != KEYBOARD_EVENT)
        return 0;
    // Every action counts: press, release and each held step
    switch (static_cast<const EventKeyboard*>(event)->getKey())
    {
    case Key::P:
        startGame();
        break;
    case Key::Q:
        GameManager::getInstance().setGameOver(true);
        break;
    case Key::I:
        setSprite(INSTRUCTIONS_SPRITE);
        break;
    case Key::B:
        setSprite(GAME_START_SPRITE);
        break;
    default:
        break;
    }
    return 0;
}

int GameStart::draw()
{
    return Object::draw();
}

void GameStart::startGame()
{
    // Remove the start screen at once, then build the level, which uses nothing of this object
    WorldManager& world = WorldManager::getInstance();
    world.markForDelete(this);
    world.update();
    buildLevel();
}
