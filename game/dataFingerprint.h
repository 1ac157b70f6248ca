#pragma once

#include <string>

/// A fingerprint of the game's data that steers play, the sprite files of the working folder's
/// sprites/ (the names and contents of its .txt files): 16 hexadecimal digits, the same for the same files, and
/// another as soon as any file changes, comes or goes. A recording names it, so that a replay can
/// tell when it runs on other data than it was made with.
std::string dataFingerprint();
