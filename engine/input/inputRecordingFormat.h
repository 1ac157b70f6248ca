#pragma once

// The input recording format, shared by its writer and reader. A text file:
//   line 1: the magic line
//   line 2: "version" and the version number
//   from version 2: "program" and what made it (its name and version), then "data" and a
//   fingerprint of the data it ran on
//   then one line per step, in step order: "-" for a step without input, otherwise its tokens
//   separated by single spaces (queued events in the order they happened, then the held state)
//   last: "end" and the number of step lines; a file that stops before it was cut short (the
//   program was killed, the machine lost its power), and holds the steps whose lines are whole
// Tokens: p<key> and r<key> a key pressed or released (the engine's Key value), m<x>,<y> the
// pointer moved to a screen cell, c<button>,<x>,<y> a button clicked there (the engine's
// MouseButton value), h<key> a key held, b<button> a button held, a<x>,<y> the pointer for the held
// buttons. Cells are decimal floats, written so that they read back exactly.

inline constexpr const char* RECORDING_MAGIC = "vesperine input recording";
inline constexpr int RECORDING_VERSION = 2;
/// The oldest version still read: no program or data line.
inline constexpr int RECORDING_FIRST_VERSION = 1;
inline constexpr const char* RECORDING_IDLE_STEP = "-";
inline constexpr const char* RECORDING_VERSION_WORD = "version";
inline constexpr const char* RECORDING_END_WORD = "end";
inline constexpr const char* RECORDING_PROGRAM_WORD = "program";
inline constexpr const char* RECORDING_DATA_WORD = "data";
