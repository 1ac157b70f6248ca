/*
 * Builds a Box from its corner and extents, stored as given, without checks.
 */
#include "Box.h"

Box::Box(Vector initCorner, float initHorizontal, float initVertical)
    : corner(initCorner), horizontal(initHorizontal), vertical(initVertical)
{
}
