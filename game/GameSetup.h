#pragma once

/// Before the engine starts: the window shows the game `scale` times larger, and F11 switches it
/// to the whole screen and back.
void setUpWindow(int scale);
/// Loads every sprite, sound and music track of the game under its fixed label.
void loadResources();
/// Gives the open window the game's icon, built into the program. 0, or -1 without a window.
int setWindowIcon();
/// Builds the first world: the start screen, with the dungeon theme looping.
void populateWorld();
