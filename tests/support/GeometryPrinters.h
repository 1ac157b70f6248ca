#pragma once

#include "Box.h"
#include "Vector.h"

#include <ostream>

// How GoogleTest shows the engine's geometry in failure messages, for every test program: found by
// argument-dependent lookup, so they must be declared wherever a comparison is compiled (the test
// programs' precompiled headers include this file).

/// Shows a Vector as (x, y).
void PrintTo(const Vector& v, std::ostream* out);
/// Shows a Box as its corner and extents: (x, y) w x h.
void PrintTo(const Box& box, std::ostream* out);
