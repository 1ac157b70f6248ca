#include "GameStart.h"

#include "Button.h"
#include "DisplayManager.h"
#include "Door.h"
#include "DungeonBuilder.h"
#include "Enemy.h"
#include "EventKeyboard.h"
#include "GameManager.h"
#include "Mosquito.h"
#include "Player.h"
#include "PlayerHud.h"
#include "PowerUp.h"
#include "ScoreSystem.h"
#include "Tile.h"
#include "WorldManager.h"
#include "eventTypes.h"
#include "objectTypes.h"
#include "utility.h"

namespace
{
constexpr int FLOOR_TILES = 150;
} // namespace

GameStart::GameStart()
{
    setType(GAME_START_TYPE);
    setSprite("GameStart");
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
        setSprite("Instructions");
        break;
    case Key::B:
        setSprite("GameStart");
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
    // Remove the start screen at once; from here on this object no longer exists
    WorldManager& world = WorldManager::getInstance();
    world.markForDelete(this);
    world.update();

    for (int i = 0; i < FLOOR_TILES; ++i)
        new Tile;
    DungeonBuilder builder;
    new Door;

    new Enemy(124, 12, 1, 0, 15);
    new Enemy(124, 16, -1, 0, 15);
    new Enemy(87, 40, 0, -1, 15);
    new Enemy(94, 30, 0, 1, 15);
    new Mosquito(13, 30, 1, 0);

    new Button(24, 8);
    new Button(125, 8);

    new PowerUp("P-UP-R", 18, 22, 0, 0, 1.0f, 1.0f, 3, 0, 0);
    new PowerUp("P-UP-H", 12, 47, 0, 0, 1.0f, 1.0f, 0, 2, 0);
    new PowerUp("P-UP-R", 130, 47, 0, 0, 1.0f, 1.0f, 1, 0, 0);

    new ScoreSystem;
    auto* player = new Player;
    world.setViewFollowing(player);

    const PlayerHud hud;
    hud.getHpView()->setValue(player->getHealth());
    hud.getSpellsView()->setValue(player->getSpells());
}
