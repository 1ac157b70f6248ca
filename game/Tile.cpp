#include "Tile.h"

#include "DisplayManager.h"
#include "objectTypes.h"

#include <cstdlib>

Tile::Tile()
{
    setType(TILE_TYPE);
    setAltitude(4);
    setSolidness(Solidness::Intangible);
    // The unseeded generator puts the tiles in the same places on every run; y is drawn first
    const int y = std::rand() % 50;
    const int x = std::rand() % 150;
    setPosition(Vector(static_cast<float>(x), static_cast<float>(y)));
}

int Tile::draw()
{
    // A small dim dot: a floor mark, never taken for a piece of wall
    return DisplayManager::getInstance().drawCharacter(getPosition(), MARK, Color::Blue);
}
