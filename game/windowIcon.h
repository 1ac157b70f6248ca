#pragma once

#include <cstddef>

/// The game's icon, data/vesperine.png, as the bytes of its PNG file; the build writes them in.
extern const unsigned char WINDOW_ICON_PNG[];
/// How many bytes WINDOW_ICON_PNG holds.
extern const std::size_t WINDOW_ICON_PNG_SIZE;
