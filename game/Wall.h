#pragma once

#include "Object.h"

#include <string>

/// A blocking piece of the dungeon's walls.
class Wall : public Object
{
public:
    /// A plain 2 x 1 piece ("Wall").
    Wall(int x, int y);
    /// A piece with the given sprite (a horizontal or vertical run).
    Wall(int x, int y, const std::string& sprite);
};
