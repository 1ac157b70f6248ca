/*
 * Creates every object of a new game from fixed tables. It creates the floor tiles first, then the
 * dungeon walls and the door, then the plain enemies and a mosquito, then the buttons and the
 * pick-ups, and then the score system and the player. The view then follows the player, and the
 * health and spell displays are set from the player's starting values.
 */
#include "LevelStart.h"

#include "Button.h"
#include "Door.h"
#include "DungeonBuilder.h"
#include "Enemy.h"
#include "Mosquito.h"
#include "Player.h"
#include "PlayerHud.h"
#include "PowerUp.h"
#include "ScoreSystem.h"
#include "Tile.h"
#include "WorldManager.h"
#include "resourceTable.h"

namespace
{
constexpr int FLOOR_TILES = 150;

struct EnemyPlace
{
    int x;
    int y;
    int vx;
    int vy;
    int health;
};

struct ButtonPlace
{
    int x;
    int y;
};

// The fields stand in the order that the PowerUp constructor takes its arguments below.
struct PowerUpPlace
{
    const char* sprite;
    int x;
    int y;
    int vx;
    int vy;
    float damageMultiplier;
    float cooldownMultiplier;
    int spells;
    int health;
    int duration;
};

// The level's plain enemies, patrolling the rooms, in placing order
constexpr EnemyPlace ENEMIES[] = {
    {124, 12, 1, 0, 15},
    {124, 16, -1, 0, 15},
    {87, 40, 0, -1, 15},
    {94, 30, 0, 1, 15},
};

// The two buttons; the second press opens the door to the boss room
constexpr ButtonPlace BUTTONS[] = {
    {24, 8},
    {125, 8},
};

// The pick-ups lying in the level: spells to recharge, and one heal
constexpr PowerUpPlace POWER_UPS[] = {
    {RECHARGE_SPRITE, 18, 22, 0, 0, 1.0f, 1.0f, 3, 0, 0},
    {HEAL_SPRITE, 12, 47, 0, 0, 1.0f, 1.0f, 0, 2, 0},
    {RECHARGE_SPRITE, 130, 47, 0, 0, 1.0f, 1.0f, 1, 0, 0},
};
} // namespace

void buildLevel()
{
    for (int i = 0; i < FLOOR_TILES; ++i)
        new Tile;
    // All of the builder's work is done in its constructor; the builder object itself is dropped
    // when the function ends.
    const DungeonBuilder builder;
    new Door;

    for (const EnemyPlace& enemy : ENEMIES)
        new Enemy(enemy.x, enemy.y, enemy.vx, enemy.vy, enemy.health);
    new Mosquito(13, 30, 1, 0);

    for (const ButtonPlace& button : BUTTONS)
        new Button(button.x, button.y);

    for (const PowerUpPlace& powerUp : POWER_UPS)
        new PowerUp(powerUp.sprite, powerUp.x, powerUp.y, powerUp.vx, powerUp.vy, powerUp.damageMultiplier,
                    powerUp.cooldownMultiplier, powerUp.spells, powerUp.health, powerUp.duration);

    new ScoreSystem;
    auto* player = new Player;
    // The player must exist before the view can follow it and before the displays read its health
    // and spells.
    WorldManager::getInstance().setViewFollowing(player);

    // The local hud is used only to set the starting values of its two views.
    const PlayerHud hud;
    hud.getHpView()->setValue(player->getHealth());
    hud.getSpellsView()->setValue(player->getSpells());
}
