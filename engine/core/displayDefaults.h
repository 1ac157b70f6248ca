#pragma once

// The window and grid the display opens with.
inline constexpr int WINDOW_HORIZONTAL_PIXELS = 1024;
inline constexpr int WINDOW_VERTICAL_PIXELS = 768;
inline constexpr int WINDOW_BITS_PER_PIXEL = 32;
inline constexpr int WINDOW_HORIZONTAL_CHARS = 80;
inline constexpr int WINDOW_VERTICAL_CHARS = 24;
inline constexpr const char* WINDOW_TITLE = "Vesperine";
inline constexpr const char* FONT_FILE = "vp-font.ttf";
