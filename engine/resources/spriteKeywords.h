#pragma once

// The words of the sprite file format.
inline constexpr const char* HEADER_TAG = "HEADER";
inline constexpr const char* BODY_TAG = "BODY";
inline constexpr const char* FOOTER_TAG = "FOOTER";
inline constexpr const char* FRAMES_KEYWORD = "frames";
inline constexpr const char* WIDTH_KEYWORD = "width";
inline constexpr const char* HEIGHT_KEYWORD = "height";
inline constexpr const char* COLOR_KEYWORD = "color";
inline constexpr const char* SLOWDOWN_KEYWORD = "slowdown";
inline constexpr const char* END_FRAME_LINE = "end";
