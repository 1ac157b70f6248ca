#include "DungeonBuilder.h"

#include "DisplayManager.h"
#include "Wall.h"
#include "WorldManager.h"

namespace
{
constexpr float DUNGEON_WIDTH = 150;
constexpr float DUNGEON_HEIGHT = 50;

struct WallPiece
{
    const char* sprite;
    int x;
    int y;
};

// The inner walls that divide the dungeon into rooms and corridors, in placing order
constexpr WallPiece INNER_WALLS[] = {
    {"Wall-H-50", 74, 25},  {"Wall-V-25", 100, 13}, {"Wall-V-10", 50, 10},  {"Wall-V-10", 50, 20},
    {"Wall-V-20", 140, 35}, {"Wall-V-15", 140, 13}, {"Wall-V-10", 110, 11}, {"Wall-H-30", 124, 5},
    {"Wall-H-30", 124, 25}, {"Wall-H-34", 120, 20}, {"Wall-V-20", 110, 35}, {"Wall-H-30", 124, 44},
    {"Wall-H-30", 94, 44},  {"Wall-V-10", 80, 31},  {"Wall-V-10", 100, 31}, {"Wall-H-30", 54, 44},
    {"Wall-H-30", 24, 44},  {"Wall-H-50", 34, 39},  {"Wall-V-15", 68, 37},  {"Wall-V-10", 58, 30},
    {"Wall-V-25", 10, 26},  {"Wall-V-10", 10, 10},  {"Wall-H-30", 26, 5},   {"Wall-V-20", 40, 16},
    {"Wall-V-10", 40, 30},
};
} // namespace

DungeonBuilder::DungeonBuilder()
{
    WorldManager& world = WorldManager::getInstance();
    world.setBoundary(Box(Vector(0, 0), DUNGEON_WIDTH, DUNGEON_HEIGHT));

    // The first view, one screen; following the hero moves it right after
    const DisplayManager& display = DisplayManager::getInstance();
    const int h = display.getHorizontal();
    const int v = display.getVertical();
    world.setView(Box(Vector(static_cast<float>(h / 2), static_cast<float>(v / 2)), static_cast<float>(h),
                      static_cast<float>(v)));

    buildBorder();
    buildInnerWalls();
}

void DungeonBuilder::buildBorder()
{
    // Side columns get a piece in every row, top and bottom rows one every second column
    const Box boundary = WorldManager::getInstance().getBoundary();
    const int right = static_cast<int>(boundary.getHorizontal());
    const int bottom = static_cast<int>(boundary.getVertical() - 1);
    for (int y = 0; static_cast<float>(y) < boundary.getVertical(); ++y)
        new Wall(0, y);
    for (int y = 0; static_cast<float>(y) < boundary.getVertical(); ++y)
        new Wall(right, y);
    for (int x = 0; static_cast<float>(x) < boundary.getHorizontal(); x += 2)
        new Wall(x, 0);
    for (int x = 0; static_cast<float>(x) < boundary.getHorizontal(); x += 2)
        new Wall(x, bottom);
}

void DungeonBuilder::buildInnerWalls()
{
    for (const WallPiece& piece : INNER_WALLS)
        new Wall(piece.x, piece.y, piece.sprite);
}
