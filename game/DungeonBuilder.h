#pragma once

/// Builds the dungeon's fixed map: sets the world boundary and first view, then places the
/// border and the inner walls.
class DungeonBuilder
{
public:
    DungeonBuilder();

private:
    static void buildBorder();
    static void buildInnerWalls();
};
