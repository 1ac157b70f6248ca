#pragma once

// The type strings of the game's objects, compared exactly by collision rules and searches.
inline constexpr const char* PLAYER_TYPE = "Player";
inline constexpr const char* ENEMY_TYPE = "Enemy";
inline constexpr const char* BOSS_TYPE = "Boss";
inline constexpr const char* ENEMY_BULLET_TYPE = "EnemyBullet";
inline constexpr const char* PLAYER_BULLET_TYPE = "PlayerBullet";
inline constexpr const char* PLAYER_MELEE_TYPE = "PlayerMelee";
inline constexpr const char* PLAYER_SPELL_TYPE = "PlayerSpell";
inline constexpr const char* WALL_TYPE = "Wall";
inline constexpr const char* TILE_TYPE = "Tile";
inline constexpr const char* DOOR_TYPE = "Door";
inline constexpr const char* DOOR_OPENING_TYPE = "DoorOpening";
inline constexpr const char* BUTTON_TYPE = "Button";
inline constexpr const char* POWERUP_TYPE = "PowerUp";
inline constexpr const char* RETICLE_TYPE = "Reticle";
inline constexpr const char* GAME_START_TYPE = "GameStart";
inline constexpr const char* GAME_OVER_TYPE = "GameOver";
inline constexpr const char* PAUSE_TYPE = "PauseScreen";
inline constexpr const char* BOSS_HEALTH_TYPE = "BossHealth";
inline constexpr const char* DEMO_CAPTION_TYPE = "DemoCaption";

// The display captions, which are also the tags of the view events that change them.
inline constexpr const char* HP_TAG = "HP";
inline constexpr const char* SPELLS_TAG = "Spells Left";
inline constexpr const char* SCORE_TAG = "SCORE";
