/*
 * Drives real keyboard and pointer input through one X display connection and the XTest extension.
 * The constructor opens the display named by the environment and records whether XTest answered;
 * every other call checks isReady, directly or through keyCode, and does nothing otherwise. Each
 * press is remembered in heldKeys or heldButtons so that releaseAll, also run by the destructor
 * before the connection closes, can undo it. Each sending call ends in settle, so a caller may
 * read the window's events right after.
 */
#include "XInput.h"

#include "sfmlCompat.h"

#include <algorithm>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

// X11 comes last: its macros (None, Bool, Status) would break the C++ headers above
// clang-format off
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
// clang-format on

namespace
{
// A focus request that races the window's mapping is dropped instead of ending the process
int ignoreXError(Display* /*display*/, XErrorEvent* /*error*/)
{
    // Returning zero lets Xlib carry on; the failed request is simply lost.
    return 0;
}

void forget(std::vector<unsigned int>& held, unsigned int item)
{
    // Erase-remove drops every copy of the item, so a key pressed twice is forgotten after one
    // release.
    held.erase(std::remove(held.begin(), held.end(), item), held.end());
}
} // namespace

XInput::XInput() : display(XOpenDisplay(nullptr))
{
    if (display == nullptr)
        return;
    int eventBase = 0;
    int errorBase = 0;
    int major = 0;
    int minor = 0;
    hasTestExtension = XTestQueryExtension(display, &eventBase, &errorBase, &major, &minor) != 0;
}

XInput::~XInput()
{
    if (display == nullptr)
        return;
    releaseAll();
    // The helper window exists only once focusOtherWindow has made it; zero means none.
    if (otherWindow != 0)
        XDestroyWindow(display, otherWindow);
    XCloseDisplay(display);
}

bool XInput::isReady() const
{
    return display != nullptr && hasTestExtension;
}

void XInput::focus(const sf::Window& window)
{
    if (!isReady())
        return;
    const ::Window target = nativeHandle(window);
    waitUntilViewable(target);
    // The previous handler comes back right after XSync, so only errors from this raise and focus
    // are ignored.
    const XErrorHandler previous = XSetErrorHandler(ignoreXError);
    XRaiseWindow(display, target);
    XSetInputFocus(display, target, RevertToPointerRoot, CurrentTime);
    XSync(display, False);
    XSetErrorHandler(previous);
    settle();
}

void XInput::focusOtherWindow()
{
    if (!isReady())
        return;
    const ::Window root = DefaultRootWindow(display);
    // Made once and reused; it is destroyed only in the destructor.
    if (otherWindow == 0)
    {
        otherWindow = XCreateSimpleWindow(display, root, 0, 0, 64, 64, 0, 0, 0);
        XMapRaised(display, otherWindow);
        XSync(display, False);
        waitUntilViewable(otherWindow);
    }
    XRaiseWindow(display, otherWindow);
    XSetInputFocus(display, otherWindow, RevertToPointerRoot, CurrentTime);
    // Point 32,32 is the centre of the 64 by 64 window at the screen's top-left corner.
    XTestFakeMotionEvent(display, DefaultScreen(display), 32, 32, CurrentTime);
    settle();
}

void XInput::waitUntilViewable(unsigned long window)
{
    // At most 200 tries of 10 ms, about two seconds; on time-out it returns silently and the
    // caller goes on.
    for (int attempt = 0; attempt < 200; ++attempt)
    {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(display, window, &attributes) != 0 && attributes.map_state == IsViewable)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

void XInput::pressKey(unsigned long keySymbol)
{
    // keyCode returns 0 both when not ready and when the server has no such key, so this one test
    // covers both.
    const unsigned int code = keyCode(keySymbol);
    if (code == 0)
        return;
    XTestFakeKeyEvent(display, code, True, CurrentTime);
    heldKeys.push_back(code);
    settle();
}

void XInput::releaseKey(unsigned long keySymbol)
{
    const unsigned int code = keyCode(keySymbol);
    if (code == 0)
        return;
    XTestFakeKeyEvent(display, code, False, CurrentTime);
    forget(heldKeys, code);
    settle();
}

void XInput::pressButton(unsigned int button)
{
    if (!isReady())
        return;
    XTestFakeButtonEvent(display, button, True, CurrentTime);
    heldButtons.push_back(button);
    settle();
}

void XInput::releaseButton(unsigned int button)
{
    if (!isReady())
        return;
    XTestFakeButtonEvent(display, button, False, CurrentTime);
    forget(heldButtons, button);
    settle();
}

void XInput::moveTo(const sf::Window& window, int x, int y)
{
    if (!isReady())
        return;
    // The test extension moves the pointer in screen coordinates
    const ::Window root = DefaultRootWindow(display);
    int screenX = 0;
    int screenY = 0;
    ::Window child = 0;
    // Window-relative x,y become root coordinates: with the window's origin at screen 100,50,
    // x=10, y=20 gives 110,70.
    XTranslateCoordinates(display, nativeHandle(window), root, x, y, &screenX, &screenY, &child);
    XTestFakeMotionEvent(display, DefaultScreen(display), screenX, screenY, CurrentTime);
    settle();
}

void XInput::releaseAll()
{
    if (!isReady())
        return;
    for (const unsigned int code : heldKeys)
        XTestFakeKeyEvent(display, code, False, CurrentTime);
    for (const unsigned int button : heldButtons)
        XTestFakeButtonEvent(display, button, False, CurrentTime);
    heldKeys.clear();
    heldButtons.clear();
    settle();
}

unsigned int XInput::keyCode(unsigned long keySymbol)
{
    if (!isReady())
        return 0;
    const unsigned int code = XKeysymToKeycode(display, keySymbol);
    if (code == 0)
        ADD_FAILURE() << "the X server has no key for key symbol " << keySymbol;
    return code;
}

void XInput::settle()
{
    // Once the server has handled the requests, their events are on their way to the window;
    // a short pause lets them arrive before the window's queue is read
    XSync(display, False);
    std::this_thread::sleep_for(std::chrono::milliseconds(15));
}
