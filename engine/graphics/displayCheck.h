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
