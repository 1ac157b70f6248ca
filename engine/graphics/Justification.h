#pragma once

/// Placement of a string relative to its position.
enum class Justification : int
{
    Left = 0,
    Center,
    Right,
};
