#pragma once

/// The level start: builds a whole level into the world, in the order its objects join the world
/// list: the floor tiles, the walls, the door, the enemies, the buttons, the power-ups, the score,
/// the hero (whom the view follows) and the hero's health and spell displays. A free function: it
/// runs after the start screen has deleted itself, and so cannot reach it.
void buildLevel();
