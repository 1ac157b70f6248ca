#pragma once

#include <functional>
#include <vector>

class GameDriver;

/// The sound labels of the game's resource table.
std::vector<const char*> soundLabels();
/// The label of the game's one music track.
inline constexpr const char* MUSIC_LABEL = "Dungeon";

/// What a short stretch of play showed of the game's reactions.
struct Played
{
    bool swung = false;
    int spellsLeft = -1;
    bool gnatSpawned = false;
};

/// Starts a level from the start screen and plays it: walks, swings the sword, casts a spell and
/// waits until the door has spawned a gnat. `afterStep` runs after every step.
Played playALevel(GameDriver& driver, const std::function<void()>& afterStep);
Played playALevel(GameDriver& driver);

/// The sword stroke came out, the spell was cast and the door spawned a gnat.
void expectTheGameReacted(const Played& seen);
