#pragma once

/// \file
/// The words of the sprite file format.

/// Opens the header section.
inline constexpr const char* HEADER_TAG = "HEADER";
/// Opens the body section: the frames.
inline constexpr const char* BODY_TAG = "BODY";
/// Opens the footer section.
inline constexpr const char* FOOTER_TAG = "FOOTER";
/// Header key: how many frames.
inline constexpr const char* FRAMES_KEYWORD = "frames";
/// Header key: characters across.
inline constexpr const char* WIDTH_KEYWORD = "width";
/// Header key: characters down.
inline constexpr const char* HEIGHT_KEYWORD = "height";
/// Header key: the colour, by name or number.
inline constexpr const char* COLOR_KEYWORD = "color";
/// Header key: draws per frame.
inline constexpr const char* SLOWDOWN_KEYWORD = "slowdown";
/// Ends a frame in the body.
inline constexpr const char* END_FRAME_LINE = "end";
