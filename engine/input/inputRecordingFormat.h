#pragma once

// The input recording format, shared by its writer and reader. A text file:
//   line 1: the magic line
//   line 2: "version" and the version number
//   then one line per step, in step order: "-" for a step without input, otherwise its tokens
//   separated by single spaces (queued events in the order they happened, then the held state)
//   last: "end" and the number of step lines
// Tokens: p<key> and r<key> a key pressed or released (the engine's Key value), m<x>,<y> the
// pointer moved to a screen cell, c<button>,<x>,<y> a button clicked there (the engine's
// MouseButton value), h<key> a key held, b<button> a button held, a<x>,<y> the pointer for the held
// buttons. Cells are decimal floats, written so that they read back exactly.

inline constexpr const char* RECORDING_MAGIC = "vesperine input recording";
inline constexpr int RECORDING_VERSION = 1;
inline constexpr const char* RECORDING_IDLE_STEP = "-";
inline constexpr const char* RECORDING_VERSION_WORD = "version";
inline constexpr const char* RECORDING_END_WORD = "end";
