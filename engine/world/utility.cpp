/*
 * Free helpers for box overlap, angle conversion, direction vectors and object boxes in world
 * coordinates. The conversions between world and view coordinates read the WorldManager
 * singleton's current view corner on each call.
 */
#include "utility.h"

#include "Object.h"
#include "WorldManager.h"
#include "displayDefaults.h"

#include <cmath>

namespace
{
constexpr double PI = 3.141592653589793;
constexpr auto DEFAULT_SCREEN_COLUMNS = static_cast<float>(WINDOW_HORIZONTAL_CHARS);
constexpr auto DEFAULT_SCREEN_ROWS = static_cast<float>(WINDOW_VERTICAL_CHARS);
} // namespace

bool boxesIntersect(Box a, Box b)
{
    const float ax1 = a.getCorner().getX();
    const float ax2 = ax1 + a.getHorizontal();
    const float bx1 = b.getCorner().getX();
    const float bx2 = bx1 + b.getHorizontal();
    const float ay1 = a.getCorner().getY();
    const float ay2 = ay1 + a.getVertical();
    const float by1 = b.getCorner().getY();
    const float by2 = by1 + b.getVertical();

    // Each interval's end is its start plus its extent, and the axes overlap when either start
    // lies in the other's closed interval. For example, a = [0, 2] and b = [2, 5] share x = 2 and
    // count as overlapping.
    const bool xOverlap = (bx1 <= ax1 && ax1 <= bx2) || (ax1 <= bx1 && bx1 <= ax2);
    const bool yOverlap = (by1 <= ay1 && ay1 <= by2) || (ay1 <= by1 && by1 <= ay2);
    return xOverlap && yOverlap;
}

float degreesToRadians(float degrees)
{
    return static_cast<float>(static_cast<double>(degrees) * PI / 180.0);
}

float radiansToDegrees(float radians)
{
    const float scaled = 180.0f * radians;
    return static_cast<float>(static_cast<double>(scaled) / PI);
}

float angleTo(Vector from, Vector to)
{
    return std::atan2(to.getY() - from.getY(), to.getX() - from.getX());
}

Vector directionFromDegrees(float degrees)
{
    const float r = degreesToRadians(degrees);
    return Vector(std::cos(r), std::sin(r));
}

float directionToDegrees(Vector d)
{
    // Only the x component is used, so up and down give the same angle: (0, 1) and (0, -1) both
    // give 90.
    return radiansToDegrees(std::acos(d.getX()));
}

bool outsideDefaultScreen(Vector p)
{
    return p.getX() < 0.0f || p.getX() > DEFAULT_SCREEN_COLUMNS || p.getY() < 0.0f || p.getY() > DEFAULT_SCREEN_ROWS;
}

bool positionsTouch(Vector a, Vector b)
{
    // For example, (3, 4) and (4, 5) touch, while (3, 4) and (5, 4) do not.
    return std::fabs(a.getX() - b.getX()) <= 1.0f && std::fabs(a.getY() - b.getY()) <= 1.0f;
}

Box worldBox(const Object* o)
{
    return worldBox(o, o->getPosition());
}

Box worldBox(const Object* o, Vector where)
{
    Box box = o->getBox();
    // The box's own corner is offset by where, so a box cornered at (-1, 0) placed at (10, 5) has
    // its corner at (9, 5).
    box.setCorner(box.getCorner() + where);
    return box;
}

Vector directionBetween(const Object* a, const Object* b)
{
    return (b->getPosition() - a->getPosition()).getNormalized();
}

Vector worldToView(Vector world)
{
    return world - WorldManager::getInstance().getView().getCorner();
}

Vector viewToWorld(Vector viewPos)
{
    return viewPos + WorldManager::getInstance().getView().getCorner();
}
