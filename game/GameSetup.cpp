#include "GameSetup.h"

#include "GameStart.h"
#include "ResourceManager.h"

void loadResources()
{
    // Each row of the game's resource table, in order; a missing file leaves its label absent
    ResourceManager& resources = ResourceManager::getInstance();
    resources.loadSprite("sprites/enemy-spr.txt", "Enemy");
    resources.loadSprite("sprites/wall-spr.txt", "Wall");
    resources.loadSprite("sprites/wall-h-50-spr.txt", "Wall-H-50");
    resources.loadSprite("sprites/wall-v-25-spr.txt", "Wall-V-25");
    resources.loadSprite("sprites/ship-spr.txt", "player");
    resources.loadSprite("sprites/coord-spr.txt", "Coord");
    resources.loadSprite("sprites/wall-v-20-spr.txt", "Wall-V-20");
    resources.loadSprite("sprites/wall-v-15-spr.txt", "Wall-V-15");
    resources.loadSprite("sprites/wall-h-30-spr.txt", "Wall-H-30");
    resources.loadSprite("sprites/wall-h-34-spr.txt", "Wall-H-34");
    resources.loadSprite("sprites/wall-v-10-spr.txt", "Wall-V-10");
    resources.loadSprite("sprites/door-spr.txt", "Door");
    resources.loadSprite("sprites/button-spr.txt", "Button");
    resources.loadSprite("sprites/bullet1-spr.txt", "Bullet1");
    resources.loadSprite("sprites/bullet2-spr.txt", "Bullet2");
    resources.loadSprite("sprites/bullet3-spr.txt", "Bullet3");
    resources.loadSprite("sprites/boss-spr.txt", "Boss");
    resources.loadSprite("sprites/ship-melee-spr.txt", "Melee");
    resources.loadSprite("sprites/gamestart-spr.txt", "GameStart");
    resources.loadSprite("sprites/gameinstructions-spr.txt", "Instructions");
    resources.loadSprite("sprites/gameover-spr.txt", "GameOver");
    resources.loadSprite("sprites/gamewon-spr.txt", "GameWon");
    resources.loadMusic("sounds/dungeon.wav", "Dungeon");
    resources.loadSound("sounds/sword.wav", "Sword");
    resources.loadSound("sounds/magic-spell.wav", "Spell");
    resources.loadSound("sounds/boss-magic-1.wav", "BM1");
    resources.loadSound("sounds/boss-magic-2.wav", "BM2");
    resources.loadSound("sounds/player-death.wav", "PlayerDeath");
    resources.loadSound("sounds/enemy-death.wav", "EnemyDeath");
    resources.loadSound("sounds/boss-magic-3.flac", "BM3");
    resources.loadSound("sounds/door-open.wav", "DoorOpen");
    resources.loadSound("sounds/button-press.wav", "ButtonPress");
    resources.loadSound("sounds/powerup.wav", "PowerUp");
    resources.loadSprite("sprites/power-up-recharge-spr.txt", "P-UP-R");
    resources.loadSound("sounds/spawn.wav", "Spawn");
    resources.loadSound("sounds/damage.wav", "Damage");
    resources.loadSprite("sprites/gnat-spr.txt", "Gnat");
    resources.loadSprite("sprites/power-up-heal-spr.txt", "P-UP-H");
    resources.loadSprite("sprites/mosquito-spr.txt", "Mosquito");
}

void populateWorld()
{
    new GameStart;
    // The theme starts once and loops through every screen until the program ends
    if (Music* theme = ResourceManager::getInstance().getMusic("Dungeon"))
        theme->play(true);
}
