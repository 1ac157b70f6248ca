#include "displayCheck.h"

// Last: their macros (None, Bool, Status) would clash with names in other headers
#include <GL/glx.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace
{
// What OpenGL says of the visual
GlVisual describe(Display* display, XVisualInfo& visual)
{
    const auto config = [&](int attribute)
    {
        int value = 0;
        return glXGetConfig(display, &visual, attribute, &value) == 0 ? value : 0;
    };
    GlVisual described;
    described.usesGl = config(GLX_USE_GL) != 0;
    described.rgba = config(GLX_RGBA) != 0;
    described.doubleBuffered = config(GLX_DOUBLEBUFFER) != 0;
    described.redBits = config(GLX_RED_SIZE);
    described.greenBits = config(GLX_GREEN_SIZE);
    described.blueBits = config(GLX_BLUE_SIZE);
    return described;
}

// Whether the screen has such a visual at its own depth: the window opens on the root window,
// and a visual of another depth is refused there
bool screenTakesTheWindow(Display* display)
{
    XVisualInfo wanted = {};
    wanted.screen = DefaultScreen(display);
    wanted.depth = DefaultDepth(display, wanted.screen);
    int count = 0;
    XVisualInfo* visuals = XGetVisualInfo(display, VisualScreenMask | VisualDepthMask, &wanted, &count);
    bool found = false;
    for (int i = 0; i < count && !found; ++i)
        found = drawsInFullColour(describe(display, visuals[i]));
    if (visuals != nullptr)
        XFree(visuals);
    return found;
}
} // namespace

bool drawsInFullColour(const GlVisual& visual)
{
    return visual.usesGl && visual.rgba && visual.doubleBuffered && visual.redBits >= 8 && visual.greenBits >= 8 &&
           visual.blueBits >= 8;
}

std::string displayProblem()
{
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return "no X server answers";
    std::string problem;
    int errorBase = 0;
    int eventBase = 0;
    if (!glXQueryExtension(display, &errorBase, &eventBase))
        problem = "the X server offers no OpenGL (no GLX extension)";
    else if (!screenTakesTheWindow(display))
        problem = "its " + std::to_string(DefaultDepth(display, DefaultScreen(display))) +
                  "-bit screen has no OpenGL visual of 24-bit colour";
    XCloseDisplay(display);
    return problem;
}
