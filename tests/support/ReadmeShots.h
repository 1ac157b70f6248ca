#pragma once

#include <SFML/Graphics/Image.hpp>
#include <string>

/// Keeps a picture of the game for the README: saved as NAME.png in the folder named by the
/// environment variable VP_SCREENSHOTS (scripts/screenshots.sh sets it to docs/), at half size.
/// Does nothing when the variable is not set. False when it was set and the file could not be written.
bool keepForReadme(const sf::Image& picture, const std::string& name);
