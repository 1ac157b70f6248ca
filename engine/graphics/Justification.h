#pragma once

/// \file
/// Where a string stands against its position.

/// Placement of a string relative to its position.
enum class Justification : int
{
    Left = 0,
    Center,
    Right,
};
