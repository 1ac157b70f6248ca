#pragma once

#include <cstdio>

/// Looks in the working folder for the game's data (the folders sprites/ and sounds/, each file of
/// the resource table, the font vp-font.ttf) and writes one line to out per piece that cannot be
/// read, naming the folder, the piece and how to start the game. The number of lines written.
int reportMissingData(std::FILE* out);
