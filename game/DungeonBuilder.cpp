/*
 * Builds the fixed walls of a 150 by 50 world. The constructor sets the world boundary, then a
 * first view sized from the display, then the border and the inner walls. buildBorder reads the
 * boundary back from the world, so it must run after setBoundary.
 */
#include "DungeonBuilder.h"

#include "DisplayManager.h"
#include "Wall.h"
#include "WorldManager.h"
#include "resourceTable.h"

namespace
{
constexpr float DUNGEON_WIDTH = 150;
constexpr float DUNGEON_HEIGHT = 50;

// One wall piece from the table: its sprite label and the cell it is placed at.
struct WallPiece
{
    const char* sprite;
    int x;
    int y;
};

// The inner walls that divide the dungeon into rooms and corridors, in placing order
constexpr WallPiece INNER_WALLS[] = {
    {WALL_H_50_SPRITE, 74, 25},  {WALL_V_25_SPRITE, 100, 13}, {WALL_V_10_SPRITE, 50, 10},  {WALL_V_10_SPRITE, 50, 20},
    {WALL_V_20_SPRITE, 140, 35}, {WALL_V_15_SPRITE, 140, 13}, {WALL_V_10_SPRITE, 110, 11}, {WALL_H_30_SPRITE, 124, 5},
    {WALL_H_30_SPRITE, 124, 25}, {WALL_H_34_SPRITE, 120, 20}, {WALL_V_20_SPRITE, 110, 35}, {WALL_H_30_SPRITE, 124, 44},
    {WALL_H_30_SPRITE, 94, 44},  {WALL_V_10_SPRITE, 80, 31},  {WALL_V_10_SPRITE, 100, 31}, {WALL_H_30_SPRITE, 54, 44},
    {WALL_H_30_SPRITE, 24, 44},  {WALL_H_50_SPRITE, 34, 39},  {WALL_V_15_SPRITE, 68, 37},  {WALL_V_10_SPRITE, 58, 30},
    {WALL_V_25_SPRITE, 10, 26},  {WALL_V_10_SPRITE, 10, 10},  {WALL_H_30_SPRITE, 26, 5},   {WALL_V_20_SPRITE, 40, 16},
    {WALL_V_10_SPRITE, 40, 30},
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
    // The view is centred at half the display size, so its corner lies at the world's origin. For
    // example, an 80 by 24 display gives a centre of (40, 12).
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
    // With the 150 by 50 boundary, the right column stands at x 150 and the bottom row at y 49.
    const int bottom = static_cast<int>(boundary.getVertical() - 1);
    // Each side column gets 50 pieces, one for each row from 0 to 49.
    for (int y = 0; static_cast<float>(y) < boundary.getVertical(); ++y)
        new Wall(0, y);
    for (int y = 0; static_cast<float>(y) < boundary.getVertical(); ++y)
        new Wall(right, y);
    // The top and bottom rows take x values 0, 2 and so on up to 148, which is 75 pieces per row.
    for (int x = 0; static_cast<float>(x) < boundary.getHorizontal(); x += 2)
        new Wall(x, 0);
    for (int x = 0; static_cast<float>(x) < boundary.getHorizontal(); x += 2)
        new Wall(x, bottom);
}

void DungeonBuilder::buildInnerWalls()
{
    // Each piece goes to Wall with its position and sprite, in table order.
    for (const WallPiece& piece : INNER_WALLS)
        new Wall(piece.x, piece.y, piece.sprite);
}
