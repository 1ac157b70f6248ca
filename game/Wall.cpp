#include "Wall.h"

#include "objectTypes.h"

Wall::Wall(int x, int y) : Wall(x, y, "Wall") {}

Wall::Wall(int x, int y, const std::string& sprite)
{
    setType(WALL_TYPE);
    setSprite(sprite);
    setPosition(Vector(static_cast<float>(x), static_cast<float>(y)));
    setSolidness(Solidness::Blocking);
}
