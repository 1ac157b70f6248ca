#pragma once

/// Loads every sprite, sound and music track of the game under its fixed label.
void loadResources();
/// Builds the first world: the start screen, with the dungeon theme looping.
void populateWorld();
