/*
 * Wraps one Xlib connection for end-to-end tests: it finds top-level windows by title, waits until
 * they are viewable, focuses them, and reads their placement and pixels. It also types through the
 * XTest extension. Every request returns early or gives an empty answer when the connection
 * failed. A process-wide error handler turns server errors from vanished windows into empty
 * answers. Keys pressed through fakeKeyEvent are tracked in held, so releaseAll and the destructor
 * can lift any key a test left down.
 */
#include "Desktop.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <algorithm>
#include <cstddef>
#include <thread>

namespace
{
using Clock = std::chrono::steady_clock;
// Every polling loop sleeps this long between tries; within the 5 s connect bound the constructor
// tries about 250 times.
constexpr std::chrono::milliseconds POLL_INTERVAL(20);
constexpr std::chrono::seconds CONNECT_TIMEOUT(5);

// A window that closes between two requests makes the server answer with an error;
// the default handler would end the test process, so errors are ignored and seen as empty answers
int ignoreErrors(Display* /*display*/, XErrorEvent* /*error*/)
{
    return 0;
}

// One colour channel of an image's pixels: where its mask sits and how far it reaches
struct Channel
{
    int shift = 0;
    // The mask shifted down to bit 0, which is also the channel's largest value: 0xff for an 8-bit
    // channel, 31 for a 5-bit one.
    unsigned long top = 0;

    explicit Channel(unsigned long mask)
    {
        while (mask != 0 && ((mask >> shift) & 1UL) == 0)
            ++shift;
        top = mask >> shift;
    }
    // The channel's value in pixel, scaled to 0..255
    std::uint32_t of(unsigned long pixel) const
    {
        // A 5-bit channel holding 31 gives 31 * 255 / 31 = 255, and holding 16 gives 131; an empty
        // mask always yields 0.
        return top == 0 ? 0U : static_cast<std::uint32_t>(((pixel >> shift) & top) * 255UL / top);
    }
};

// A pixel of a 32-bit image read straight from its bytes: much faster than asking Xlib per pixel
unsigned long pixelOf32(const XImage* image, int x, int y)
{
    // Steps by whole rows of bytes_per_line, which may include padding, then 4 bytes per pixel;
    // ptrdiff_t keeps the product from overflowing int.
    const auto* bytes = reinterpret_cast<const unsigned char*>(image->data) +
                        static_cast<std::ptrdiff_t>(y) * image->bytes_per_line + static_cast<std::ptrdiff_t>(x) * 4;
    // LSBFirst stores the lowest byte first, so bytes 01 02 03 04 read as 0x04030201; the other
    // order reads them as 0x01020304.
    if (image->byte_order == LSBFirst)
        return bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<unsigned long>(bytes[3]) << 24;
    return bytes[3] | bytes[2] << 8 | bytes[1] << 16 | static_cast<unsigned long>(bytes[0]) << 24;
}

bool viewable(Display* display, Window window)
{
    XWindowAttributes attributes;
    return XGetWindowAttributes(display, window, &attributes) != 0 && attributes.map_state == IsViewable;
}
} // namespace

int pixelsDiffering(const Screenshot& first, const Screenshot& second)
{
    // Different sizes count as wholly different: an empty shot against a 1024 × 768 one gives
    // 786432.
    if (first.width != second.width || first.height != second.height)
        return static_cast<int>(std::max(first.pixels.size(), second.pixels.size()));
    int count = 0;
    for (std::size_t i = 0; i < first.pixels.size(); ++i)
        count += first.pixels[i] != second.pixels[i] ? 1 : 0;
    return count;
}

int pixelsOf(const Screenshot& shot, int left, int top, int width, int height, std::uint32_t rgb)
{
    int count = 0;
    // Clips the area to the picture, so a negative left or an area reaching past an edge counts
    // only the pixels inside.
    for (int y = std::max(top, 0); y < std::min(top + height, shot.height); ++y)
        for (int x = std::max(left, 0); x < std::min(left + width, shot.width); ++x)
            count += shot.pixels[static_cast<std::size_t>(y * shot.width + x)] == rgb ? 1 : 0;
    return count;
}

int litPixels(const Screenshot& shot)
{
    return static_cast<int>(
        std::count_if(shot.pixels.begin(), shot.pixels.end(), [](std::uint32_t pixel) { return pixel != 0; }));
}

Desktop::Desktop(const std::string& displayName)
{
    // Set before the first connection attempt; XSetErrorHandler is process-wide, so every Desktop
    // in the process shares it.
    XSetErrorHandler(ignoreErrors);
    // A virtual server resets itself when its last client leaves and refuses connections meanwhile
    const char* name = displayName.empty() ? nullptr : displayName.c_str();
    const Clock::time_point deadline = Clock::now() + CONNECT_TIMEOUT;
    // A null name makes Xlib use the DISPLAY environment variable; if no attempt succeeds before
    // the deadline, display stays null and every method returns early.
    display = XOpenDisplay(name);
    while (display == nullptr && Clock::now() < deadline)
    {
        std::this_thread::sleep_for(POLL_INTERVAL);
        display = XOpenDisplay(name);
    }
}

void Desktop::requestClose(unsigned long window) const
{
    if (display == nullptr)
        return;
    XEvent message = {};
    message.xclient.type = ClientMessage;
    message.xclient.window = window;
    message.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    message.xclient.format = 32;
    message.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    message.xclient.data.l[1] = CurrentTime;
    // With no event mask, XSendEvent delivers the message to the client that created the window,
    // which is how a window manager's delete request reaches it.
    XSendEvent(display, window, False, NoEventMask, &message);
    XSync(display, False);
}

void Desktop::focusAndReleaseKey(unsigned long window, const std::string& keyName)
{
    if (display == nullptr)
        return;
    // While the server is grabbed, no other client's requests run between the focus change and the
    // release, so the program sees the release arrive in the newly focused window.
    XGrabServer(display);
    XSetInputFocus(display, window, RevertToParent, CurrentTime);
    releaseKey(keyName);
    XUngrabServer(display);
    XSync(display, False);
}

void Desktop::destroyWindow(unsigned long window) const
{
    if (display == nullptr)
        return;
    XDestroyWindow(display, window);
    XSync(display, False);
}

Desktop::~Desktop()
{
    if (display == nullptr)
        return;
    releaseAll();
    XCloseDisplay(display);
}

std::vector<unsigned long> Desktop::windowsTitled(const std::string& title) const
{
    std::vector<unsigned long> found;
    if (display == nullptr)
        return found;
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    // Only direct children of the root window are examined; a failed query returns an empty list.
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) == 0)
        return found;
    for (unsigned i = 0; i < count; ++i)
    {
        char* name = nullptr;
        if (XFetchName(display, children[i], &name) != 0 && name != nullptr)
        {
            if (title == name)
                found.push_back(children[i]);
            XFree(name);
        }
    }
    if (children != nullptr)
        XFree(children);
    return found;
}

unsigned long Desktop::waitForWindow(const std::string& title, const std::vector<unsigned long>& known,
                                     std::chrono::milliseconds timeout) const
{
    const Clock::time_point deadline = Clock::now() + timeout;
    while (display != nullptr)
    {
        for (unsigned long window : windowsTitled(title))
        {
            // Windows listed in known before the program started are skipped, so a second game's
            // window is told apart from the first's.
            const bool isNew = std::find(known.begin(), known.end(), window) == known.end();
            if (isNew && viewable(display, window))
                return window;
        }
        if (Clock::now() >= deadline)
            break;
        std::this_thread::sleep_for(POLL_INTERVAL);
    }
    return 0;
}

bool Desktop::focus(unsigned long window, std::chrono::milliseconds timeout) const
{
    const Clock::time_point deadline = Clock::now() + timeout;
    while (display != nullptr)
    {
        // Repeated on each try because focusing an unviewable window fails with an error the
        // handler ignores; once the window maps, a later try takes.
        XSetInputFocus(display, window, RevertToPointerRoot, CurrentTime);
        XSync(display, False);
        Window focused = 0;
        int revert = 0;
        XGetInputFocus(display, &focused, &revert);
        if (focused == window)
            return true;
        if (Clock::now() >= deadline)
            break;
        std::this_thread::sleep_for(POLL_INTERVAL);
    }
    return false;
}

Desktop::Placement Desktop::placement(unsigned long window) const
{
    Placement where;
    XWindowAttributes attributes;
    if (display == nullptr || XGetWindowAttributes(display, window, &attributes) == 0)
        return where;
    Window child = 0;
    // Translates the window's own origin into root coordinates, giving the inside's position
    // without any frame; e.g. a 1024 × 768 window centred on 2560 × 1600 reports left 768, top
    // 416.
    XTranslateCoordinates(display, window, attributes.root, 0, 0, &where.left, &where.top, &child);
    where.width = attributes.width;
    where.height = attributes.height;
    where.screenWidth = WidthOfScreen(attributes.screen);
    where.screenHeight = HeightOfScreen(attributes.screen);
    return where;
}

Screenshot Desktop::capture(unsigned long window) const
{
    Screenshot shot;
    XWindowAttributes attributes;
    if (display == nullptr || XGetWindowAttributes(display, window, &attributes) == 0)
        return shot;
    XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (image == nullptr)
        return shot;
    shot.width = image->width;
    shot.height = image->height;
    shot.pixels.reserve(static_cast<std::size_t>(shot.width * shot.height));
    const Channel red(image->red_mask);
    const Channel green(image->green_mask);
    const Channel blue(image->blue_mask);
    // 32-bit pixels are read straight from the buffer; any other depth, such as 16 bits, goes
    // through XGetPixel.
    const bool direct = image->bits_per_pixel == 32;
    for (int y = 0; y < shot.height; ++y)
        for (int x = 0; x < shot.width; ++x)
        {
            const unsigned long pixel = direct ? pixelOf32(image, x, y) : XGetPixel(image, x, y);
            // Each channel is scaled into its byte of 0xRRGGBB, so pure red becomes 0xff0000 at
            // any depth.
            shot.pixels.push_back(red.of(pixel) << 16 | green.of(pixel) << 8 | blue.of(pixel));
        }
    XDestroyImage(image);
    return shot;
}

void Desktop::holdKey(const std::string& keyName, std::chrono::milliseconds duration)
{
    const unsigned keycode = keycodeOf(keyName);
    if (keycode == 0)
        return;
    fakeKeyEvent(keycode, true);
    std::this_thread::sleep_for(duration);
    fakeKeyEvent(keycode, false);
}

void Desktop::pressKey(const std::string& keyName)
{
    if (const unsigned keycode = keycodeOf(keyName); keycode != 0)
        fakeKeyEvent(keycode, true);
}

void Desktop::releaseKey(const std::string& keyName)
{
    if (const unsigned keycode = keycodeOf(keyName); keycode != 0)
        fakeKeyEvent(keycode, false);
}

// The key's code on this server, 0 when the name is no key symbol or the server has no such key
unsigned Desktop::keycodeOf(const std::string& keyName) const
{
    if (display == nullptr)
        return 0;
    const KeySym symbol = XStringToKeysym(keyName.c_str());
    // XStringToKeysym takes names such as "a", "q" or "F11"; a symbol the keyboard map lacks gives
    // keycode 0, and callers then send nothing.
    return symbol == NoSymbol ? 0U : XKeysymToKeycode(display, symbol);
}

void Desktop::movePointer(unsigned long window, int x, int y) const
{
    if (display == nullptr)
        return;
    XWarpPointer(display, 0, window, 0, 0, 0, 0, x, y);
    XSync(display, False);
}

void Desktop::releaseAll()
{
    // Each release erases its keycode from held, so held shrinks on every pass until it is empty.
    while (!held.empty())
        fakeKeyEvent(held.back(), false);
}

void Desktop::fakeKeyEvent(unsigned keycode, bool down)
{
    // CurrentTime as the delay sends the event at once; XSync waits until the server has processed
    // it.
    XTestFakeKeyEvent(display, keycode, down ? True : False, CurrentTime);
    XSync(display, False);
    // A key pressed twice appears twice in held, and one release erases both entries.
    if (down)
        held.push_back(keycode);
    else
        held.erase(std::remove(held.begin(), held.end(), keycode), held.end());
}
