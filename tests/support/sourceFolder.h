#pragma once

#include <string>

/// The project's source folder, where the tests, benchmarks and tools find the game's sprites,
/// sounds, font and demo. It is compiled into one file only, so that every other compile stays
/// the same wherever the project is cloned, and the compile cache serves any clone.
const std::string& sourceFolder();
