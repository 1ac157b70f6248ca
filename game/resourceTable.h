/*
 * Lists every resource the game loads as rows of kind, lookup label and file path, along with the
 * label constants that code uses to ask for them. The rows are compile-time constants, so
 * resourceCount can tally them inside constant expressions. The static_asserts at the end then
 * stop the build when a row is added or lost without the expected counts changing. The table's
 * order is the loading order, which differs from the order in which the labels are declared.
 */
#pragma once

/// Which of the resource manager's tables a row goes to.
enum class ResourceKind : int
{
    Sprite,
    // Short effects looked up by label; every row of this kind is a .wav file except the boss's
    // third spell, which is .flac.
    Sound,
    Music,
};

/// One resource of the game: the label the game asks for, and the file it is read from, relative
/// to the program's working folder.
struct ResourceRow
{
    // Picks which table of the resource manager receives the row; resourceCount groups rows by it.
    ResourceKind kind;
    // Points at one of the label constants below, so the code asking for a resource and this table
    // share one spelling.
    const char* label;
    // The missing-data report checks a row only when its parent folder is exactly sprites or
    // sounds, so a file placed one folder deeper is never named there.
    const char* file;
};

// The labels the game asks the resource manager for, each spelt once here
inline constexpr const char* ENEMY_SPRITE = "Enemy";
inline constexpr const char* WALL_SPRITE = "Wall";
inline constexpr const char* WALL_H_50_SPRITE = "Wall-H-50";
inline constexpr const char* WALL_V_25_SPRITE = "Wall-V-25";
// The only label in lower case, and its file is ship-spr.txt; the label, not the file name, is
// what the game asks for.
inline constexpr const char* PLAYER_SPRITE = "player";
inline constexpr const char* COORD_SPRITE = "Coord";
inline constexpr const char* WALL_V_20_SPRITE = "Wall-V-20";
inline constexpr const char* WALL_V_15_SPRITE = "Wall-V-15";
inline constexpr const char* WALL_H_30_SPRITE = "Wall-H-30";
inline constexpr const char* WALL_H_34_SPRITE = "Wall-H-34";
inline constexpr const char* WALL_V_10_SPRITE = "Wall-V-10";
inline constexpr const char* DOOR_SPRITE = "Door";
// Declared beside DOOR_SPRITE, but its row is the table's last, so it loads after every other
// resource.
inline constexpr const char* DOOR_OPENING_SPRITE = "DoorOpening";
inline constexpr const char* BUTTON_SPRITE = "Button";
inline constexpr const char* BULLET1_SPRITE = "Bullet1";
inline constexpr const char* BULLET2_SPRITE = "Bullet2";
inline constexpr const char* BULLET3_SPRITE = "Bullet3";
inline constexpr const char* BOSS_SPRITE = "Boss";
inline constexpr const char* MELEE_SPRITE = "Melee";
inline constexpr const char* GAME_START_SPRITE = "GameStart";
inline constexpr const char* INSTRUCTIONS_SPRITE = "Instructions";
inline constexpr const char* GAME_OVER_SPRITE = "GameOver";
inline constexpr const char* GAME_WON_SPRITE = "GameWon";
inline constexpr const char* DUNGEON_MUSIC = "Dungeon";
inline constexpr const char* SWORD_SOUND = "Sword";
inline constexpr const char* SPELL_SOUND = "Spell";
// BM1, BM2 and BM3 are the labels; the files they load are boss-magic-1.wav, boss-magic-2.wav and
// boss-magic-3.flac.
inline constexpr const char* BOSS_MAGIC_1_SOUND = "BM1";
inline constexpr const char* BOSS_MAGIC_2_SOUND = "BM2";
inline constexpr const char* PLAYER_DEATH_SOUND = "PlayerDeath";
inline constexpr const char* ENEMY_DEATH_SOUND = "EnemyDeath";
inline constexpr const char* BOSS_MAGIC_3_SOUND = "BM3";
inline constexpr const char* DOOR_OPEN_SOUND = "DoorOpen";
inline constexpr const char* BUTTON_PRESS_SOUND = "ButtonPress";
inline constexpr const char* POWER_UP_SOUND = "PowerUp";
// A sprite, though its row sits among the sound rows; the table groups by loading order, not by
// kind.
inline constexpr const char* RECHARGE_SPRITE = "P-UP-R";
inline constexpr const char* SPAWN_SOUND = "Spawn";
inline constexpr const char* DAMAGE_SOUND = "Damage";
inline constexpr const char* GNAT_SPRITE = "Gnat";
inline constexpr const char* HEAL_SPRITE = "P-UP-H";
inline constexpr const char* MOSQUITO_SPRITE = "Mosquito";

// Every sprite, sound and music track the game uses, in loading order. Loading, the tests and the
// loading benchmark all read this one table.
inline constexpr ResourceRow RESOURCE_TABLE[] = {
    {ResourceKind::Sprite, ENEMY_SPRITE, "sprites/enemy-spr.txt"},
    {ResourceKind::Sprite, WALL_SPRITE, "sprites/wall-spr.txt"},
    {ResourceKind::Sprite, WALL_H_50_SPRITE, "sprites/wall-h-50-spr.txt"},
    {ResourceKind::Sprite, WALL_V_25_SPRITE, "sprites/wall-v-25-spr.txt"},
    {ResourceKind::Sprite, PLAYER_SPRITE, "sprites/ship-spr.txt"},
    {ResourceKind::Sprite, COORD_SPRITE, "sprites/coord-spr.txt"},
    {ResourceKind::Sprite, WALL_V_20_SPRITE, "sprites/wall-v-20-spr.txt"},
    {ResourceKind::Sprite, WALL_V_15_SPRITE, "sprites/wall-v-15-spr.txt"},
    {ResourceKind::Sprite, WALL_H_30_SPRITE, "sprites/wall-h-30-spr.txt"},
    {ResourceKind::Sprite, WALL_H_34_SPRITE, "sprites/wall-h-34-spr.txt"},
    {ResourceKind::Sprite, WALL_V_10_SPRITE, "sprites/wall-v-10-spr.txt"},
    {ResourceKind::Sprite, DOOR_SPRITE, "sprites/door-spr.txt"},
    {ResourceKind::Sprite, BUTTON_SPRITE, "sprites/button-spr.txt"},
    {ResourceKind::Sprite, BULLET1_SPRITE, "sprites/bullet1-spr.txt"},
    {ResourceKind::Sprite, BULLET2_SPRITE, "sprites/bullet2-spr.txt"},
    {ResourceKind::Sprite, BULLET3_SPRITE, "sprites/bullet3-spr.txt"},
    {ResourceKind::Sprite, BOSS_SPRITE, "sprites/boss-spr.txt"},
    {ResourceKind::Sprite, MELEE_SPRITE, "sprites/ship-melee-spr.txt"},
    {ResourceKind::Sprite, GAME_START_SPRITE, "sprites/gamestart-spr.txt"},
    {ResourceKind::Sprite, INSTRUCTIONS_SPRITE, "sprites/gameinstructions-spr.txt"},
    {ResourceKind::Sprite, GAME_OVER_SPRITE, "sprites/gameover-spr.txt"},
    {ResourceKind::Sprite, GAME_WON_SPRITE, "sprites/gamewon-spr.txt"},
    {ResourceKind::Music, DUNGEON_MUSIC, "sounds/dungeon.wav"},
    {ResourceKind::Sound, SWORD_SOUND, "sounds/sword.wav"},
    {ResourceKind::Sound, SPELL_SOUND, "sounds/magic-spell.wav"},
    {ResourceKind::Sound, BOSS_MAGIC_1_SOUND, "sounds/boss-magic-1.wav"},
    {ResourceKind::Sound, BOSS_MAGIC_2_SOUND, "sounds/boss-magic-2.wav"},
    {ResourceKind::Sound, PLAYER_DEATH_SOUND, "sounds/player-death.wav"},
    {ResourceKind::Sound, ENEMY_DEATH_SOUND, "sounds/enemy-death.wav"},
    {ResourceKind::Sound, BOSS_MAGIC_3_SOUND, "sounds/boss-magic-3.flac"},
    {ResourceKind::Sound, DOOR_OPEN_SOUND, "sounds/door-open.wav"},
    {ResourceKind::Sound, BUTTON_PRESS_SOUND, "sounds/button-press.wav"},
    {ResourceKind::Sound, POWER_UP_SOUND, "sounds/powerup.wav"},
    {ResourceKind::Sprite, RECHARGE_SPRITE, "sprites/power-up-recharge-spr.txt"},
    {ResourceKind::Sound, SPAWN_SOUND, "sounds/spawn.wav"},
    {ResourceKind::Sound, DAMAGE_SOUND, "sounds/damage.wav"},
    {ResourceKind::Sprite, GNAT_SPRITE, "sprites/gnat-spr.txt"},
    {ResourceKind::Sprite, HEAL_SPRITE, "sprites/power-up-heal-spr.txt"},
    {ResourceKind::Sprite, MOSQUITO_SPRITE, "sprites/mosquito-spr.txt"},
    {ResourceKind::Sprite, DOOR_OPENING_SPRITE, "sprites/door-open-spr.txt"},
};

/// How many rows of the table are of this kind.
constexpr int resourceCount(ResourceKind kind)
{
    // Walks all rows and counts those of the kind; because it is constexpr, the compiler runs it
    // for the static_asserts, e.g. Sprite gives 27 of the 40 rows.
    int count = 0;
    for (const ResourceRow& row : RESOURCE_TABLE)
        if (row.kind == kind)
            ++count;
    return count;
}

// A row added or lost shows here first
static_assert(resourceCount(ResourceKind::Sprite) == 27, "the game has 27 sprites");
// Twelve effects plus 27 sprites and 1 track account for all 40 rows, so a row moved to another
// kind fails two asserts.
static_assert(resourceCount(ResourceKind::Sound) == 12, "the game has 12 sound effects");
// Only the dungeon track is Music; adding a second track changes this count and stops the build
// here.
static_assert(resourceCount(ResourceKind::Music) == 1, "the game has 1 music track");
