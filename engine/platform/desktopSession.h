#pragma once

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderWindow.hpp>

/// A connection to the desktop held while the window opens, or null when no desktop answers. A
/// display server that resets when its last client leaves would otherwise drop the window library's
/// connection as it opens.
void* holdDesktop();
/// Lets the connection from holdDesktop() go; null is ignored.
void releaseDesktop(void* held);

/// Gives the image to the desktop as the window's icon wherever the window library does not
/// already put it.
void setDesktopIcon(const sf::RenderWindow& window, const sf::Image& image);
