#pragma once

#include <vector>

/// What a row of the resource table loads.
enum class ResourceKind : int
{
    Sprite,
    Sound,
    Music,
};

/// One row of the game's resource table: a file of the working folder loaded under a label.
struct ResourceRow
{
    ResourceKind kind;
    const char* label;
    const char* file;
};

/// The game's resource table, in loading order.
const std::vector<ResourceRow>& resourceTable();
/// Loads every sprite, sound and music track of the game under its fixed label.
void loadResources();
/// Builds the first world: the start screen, with the dungeon theme looping.
void populateWorld();
