#include "desktopSession.h"

#include "sfmlCompat.h"

#include <cstdint>
#include <vector>

// Last: its macros (None, Bool, Status) would clash with names in the headers above
#include <X11/Xlib.h>

void* holdDesktop()
{
    return XOpenDisplay(nullptr);
}

void releaseDesktop(void* held)
{
    if (held != nullptr)
        XCloseDisplay(static_cast<Display*>(held));
}

// Puts the image on the window as its _NET_WM_ICON, where desktops look for a window's icon:
// SFML 3 gives X only the old bitmap hints. The property is the width, the height, then one ARGB
// pixel per value, each held in a long as Xlib's 32-bit format wants.
void setDesktopIcon(const sf::RenderWindow& window, const sf::Image& image)
{
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return;
    const unsigned width = image.getSize().x;
    const unsigned height = image.getSize().y;
    const std::uint8_t* rgba = image.getPixelsPtr();
    std::vector<unsigned long> property = {width, height};
    property.reserve(2 + static_cast<std::size_t>(width) * height);
    for (std::size_t i = 0; i < static_cast<std::size_t>(width) * height; ++i, rgba += 4)
        property.push_back((static_cast<unsigned long>(rgba[3]) << 24) | (static_cast<unsigned long>(rgba[0]) << 16) |
                           (static_cast<unsigned long>(rgba[1]) << 8) | rgba[2]);
    const Atom icon = XInternAtom(display, "_NET_WM_ICON", False);
    const Atom cardinal = XInternAtom(display, "CARDINAL", False);
    XChangeProperty(display, static_cast<::Window>(nativeHandle(window)), icon, cardinal, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(property.data()), static_cast<int>(property.size()));
    XCloseDisplay(display);
}
