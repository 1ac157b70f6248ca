#pragma once

#include <string>

/// Plays the effect with this label once; an absent label plays nothing.
void playSound(const std::string& label);
