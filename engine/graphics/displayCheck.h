#pragma once

/// \file
/// Whether the X display can take the game's window, asked before any window opens.

#include <string>

/// What keeps the game's window from opening on the X display that DISPLAY names, in a few words
/// for a person, or an empty string when nothing does: no X server answers, the server offers no
/// OpenGL (no GLX extension), or the screen, at its own depth, has no double-buffered OpenGL
/// visual of 24-bit colour. The window library crashes or fails on each of these, so it is asked
/// before any window opens.
std::string displayProblem();

/// What OpenGL says of one visual of the screen, as far as the window cares.
struct GlVisual
{
    bool usesGl = false;         ///< OpenGL can draw on it
    bool rgba = false;           ///< in RGBA, not through a colour index
    bool doubleBuffered = false; ///< with a back buffer, which the window draws every frame into
    int redBits = 0;             ///< bits of red
    int greenBits = 0;           ///< bits of green
    int blueBits = 0;            ///< bits of blue
};

/// Whether the window can draw on the visual: OpenGL in RGBA, double-buffered, with 8 bits or more
/// of each colour.
bool drawsInFullColour(const GlVisual& visual);
