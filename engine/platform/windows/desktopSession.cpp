#include "desktopSession.h"

// Windows' desktop is always there for a program started on it; nothing to hold
void* holdDesktop()
{
    static int desktop = 0;
    return &desktop;
}

void releaseDesktop(void* /*held*/) {}

// The window library sets the window's big and small icons itself on Windows
void setDesktopIcon(const sf::RenderWindow& /*window*/, const sf::Image& /*image*/) {}
