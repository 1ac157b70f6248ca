#pragma once

/// \file
/// The window and grid the display opens with.

/// Window width in pixels.
inline constexpr int WINDOW_HORIZONTAL_PIXELS = 1024;
/// Window height in pixels.
inline constexpr int WINDOW_VERTICAL_PIXELS = 768;
/// Colour depth of the window.
inline constexpr int WINDOW_BITS_PER_PIXEL = 32;
/// Character cells across the window.
inline constexpr int WINDOW_HORIZONTAL_CHARS = 80;
/// Character cells down the window.
inline constexpr int WINDOW_VERTICAL_CHARS = 24;
/// The window's title unless the game sets another.
inline constexpr const char* WINDOW_TITLE = "Vesperine";
/// The window's class unless the game sets another.
inline constexpr const char* WINDOW_CLASS = "Vesperine";
/// The font file, read from the working folder.
inline constexpr const char* FONT_FILE = "vp-font.ttf";
