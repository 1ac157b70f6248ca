#include "Wall.h"

#include "objectTypes.h"
#include "resourceTable.h"

// Delegates with the plain sprite, so both forms build blocking wall-type objects.
Wall::Wall(int x, int y) : Wall(x, y, WALL_SPRITE) {}

Wall::Wall(int x, int y, const std::string& sprite)
{
    setType(WALL_TYPE);
    setSprite(sprite);
    setPosition(Vector(static_cast<float>(x), static_cast<float>(y)));
    setSolidness(Solidness::Blocking);
}
