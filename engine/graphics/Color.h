#pragma once

/// \file
/// The colours characters are drawn in.

/// The engine's colours; Undefined is never drawn, and values beyond the table draw as White.
enum class Color : int
{
    Undefined = -1,
    Black = 0,
    Red,
    Green,
    Yellow,
    Blue,
    Magenta,
    Cyan,
    White,
};
