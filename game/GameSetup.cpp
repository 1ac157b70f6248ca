#include "GameSetup.h"

#include "GameStart.h"
#include "ResourceManager.h"

#include <vector>

namespace
{
// The game's resource table, in loading order
const std::vector<ResourceRow> RESOURCE_TABLE = {
    {ResourceKind::Sprite, "Enemy", "sprites/enemy-spr.txt"},
    {ResourceKind::Sprite, "Wall", "sprites/wall-spr.txt"},
    {ResourceKind::Sprite, "Wall-H-50", "sprites/wall-h-50-spr.txt"},
    {ResourceKind::Sprite, "Wall-V-25", "sprites/wall-v-25-spr.txt"},
    {ResourceKind::Sprite, "player", "sprites/ship-spr.txt"},
    {ResourceKind::Sprite, "Coord", "sprites/coord-spr.txt"},
    {ResourceKind::Sprite, "Wall-V-20", "sprites/wall-v-20-spr.txt"},
    {ResourceKind::Sprite, "Wall-V-15", "sprites/wall-v-15-spr.txt"},
    {ResourceKind::Sprite, "Wall-H-30", "sprites/wall-h-30-spr.txt"},
    {ResourceKind::Sprite, "Wall-H-34", "sprites/wall-h-34-spr.txt"},
    {ResourceKind::Sprite, "Wall-V-10", "sprites/wall-v-10-spr.txt"},
    {ResourceKind::Sprite, "Door", "sprites/door-spr.txt"},
    {ResourceKind::Sprite, "Button", "sprites/button-spr.txt"},
    {ResourceKind::Sprite, "Bullet1", "sprites/bullet1-spr.txt"},
    {ResourceKind::Sprite, "Bullet2", "sprites/bullet2-spr.txt"},
    {ResourceKind::Sprite, "Bullet3", "sprites/bullet3-spr.txt"},
    {ResourceKind::Sprite, "Boss", "sprites/boss-spr.txt"},
    {ResourceKind::Sprite, "Melee", "sprites/ship-melee-spr.txt"},
    {ResourceKind::Sprite, "GameStart", "sprites/gamestart-spr.txt"},
    {ResourceKind::Sprite, "Instructions", "sprites/gameinstructions-spr.txt"},
    {ResourceKind::Sprite, "GameOver", "sprites/gameover-spr.txt"},
    {ResourceKind::Sprite, "GameWon", "sprites/gamewon-spr.txt"},
    {ResourceKind::Music, "Dungeon", "sounds/dungeon.wav"},
    {ResourceKind::Sound, "Sword", "sounds/sword.wav"},
    {ResourceKind::Sound, "Spell", "sounds/magic-spell.wav"},
    {ResourceKind::Sound, "BM1", "sounds/boss-magic-1.wav"},
    {ResourceKind::Sound, "BM2", "sounds/boss-magic-2.wav"},
    {ResourceKind::Sound, "PlayerDeath", "sounds/player-death.wav"},
    {ResourceKind::Sound, "EnemyDeath", "sounds/enemy-death.wav"},
    {ResourceKind::Sound, "BM3", "sounds/boss-magic-3.flac"},
    {ResourceKind::Sound, "DoorOpen", "sounds/door-open.wav"},
    {ResourceKind::Sound, "ButtonPress", "sounds/button-press.wav"},
    {ResourceKind::Sound, "PowerUp", "sounds/powerup.wav"},
    {ResourceKind::Sprite, "P-UP-R", "sprites/power-up-recharge-spr.txt"},
    {ResourceKind::Sound, "Spawn", "sounds/spawn.wav"},
    {ResourceKind::Sound, "Damage", "sounds/damage.wav"},
    {ResourceKind::Sprite, "Gnat", "sprites/gnat-spr.txt"},
    {ResourceKind::Sprite, "P-UP-H", "sprites/power-up-heal-spr.txt"},
    {ResourceKind::Sprite, "Mosquito", "sprites/mosquito-spr.txt"},
};
} // namespace

const std::vector<ResourceRow>& resourceTable()
{
    return RESOURCE_TABLE;
}

void loadResources()
{
    // One load per row, in order. An unreadable sound or music leaves its label absent; a missing
    // sprite file still registers its label, as an empty sprite
    ResourceManager& resources = ResourceManager::getInstance();
    for (const ResourceRow& row : RESOURCE_TABLE)
    {
        switch (row.kind)
        {
        case ResourceKind::Sprite:
            resources.loadSprite(row.file, row.label);
            break;
        case ResourceKind::Sound:
            resources.loadSound(row.file, row.label);
            break;
        case ResourceKind::Music:
            resources.loadMusic(row.file, row.label);
            break;
        }
    }
}

void populateWorld()
{
    new GameStart;
    // The theme starts once and loops through every screen until the program ends
    if (Music* theme = ResourceManager::getInstance().getMusic("Dungeon"))
        theme->play(true);
}
