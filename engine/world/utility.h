#pragma once

/// \file
/// Geometry and angle helpers for boxes, vectors, objects and the view.

#include "Box.h"
#include "Vector.h"

class Object;

/// Closed-interval overlap of two boxes: shared edges and corners count; NaN never overlaps.
bool boxesIntersect(Box a, Box b);

/// degrees * pi / 180, computed in double and rounded to float once.
float degreesToRadians(float degrees);
/// 180 * radians (in float), divided by pi in double, rounded to float.
float radiansToDegrees(float radians);
/// atan2(to.y - from.y, to.x - from.x) in radians; positive angles point down the screen.
float angleTo(Vector from, Vector to);
/// The unit vector (cos r, sin r) for an angle in degrees (90 points down).
Vector directionFromDegrees(float degrees);
/// acos of d.x in degrees, 0 to 180; meant for unit vectors.
float directionToDegrees(Vector d);

/// True outside the default 80 x 24 text screen; its edges count as inside.
bool outsideDefaultScreen(Vector p);
/// True when both coordinates differ by at most 1.
bool positionsTouch(Vector a, Vector b);

/// The object's box placed at its own position.
Box worldBox(const Object* o);
/// The object's box placed as if the object stood at `where`.
Box worldBox(const Object* o, Vector where);
/// Unit vector from a's position to b's, or (0, 0) when they coincide.
Vector directionBetween(const Object* a, const Object* b);

/// World cells to cells from the view's top-left corner.
Vector worldToView(Vector world);
/// Cells from the view's top-left corner to world cells.
Vector viewToWorld(Vector viewPos);
