#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

// Xlib's connection, declared here so users need no X headers, whose macros (None, Bool) clash with others
struct _XDisplay;

/// A window's picture as the X server shows it: width × height pixels, row by row, each 0xRRGGBB.
struct Screenshot
{
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
};

/// How many pixels differ between two pictures; every pixel of the larger when the sizes differ.
int pixelsDiffering(const Screenshot& first, const Screenshot& second);
/// How many pixels of the area (clipped to the picture) are exactly rgb.
int pixelsOf(const Screenshot& shot, int left, int top, int width, int height, std::uint32_t rgb);
/// How many pixels of the picture are not black.
int litPixels(const Screenshot& shot);

/// A connection to the X server that finds windows, photographs them and types on the keyboard
/// through the server's test extension, as a person's key presses arrive. Releases held keys at the end.
class Desktop
{
public:
    /// Connects to the server named displayName (":3"), or by DISPLAY when empty, retrying for a few seconds.
    explicit Desktop(const std::string& displayName = "");
    ~Desktop();
    Desktop(const Desktop&) = delete;
    Desktop& operator=(const Desktop&) = delete;

    /// Whether the server answered.
    bool connected() const { return display != nullptr; }
    /// The top-level windows titled title, viewable or not.
    std::vector<unsigned long> windowsTitled(const std::string& title) const;
    /// A viewable window titled title that is not in known, or 0 when none appears within timeout.
    unsigned long waitForWindow(const std::string& title, const std::vector<unsigned long>& known,
                                std::chrono::milliseconds timeout) const;
    /// Gives window the keyboard focus. True once the server reports it focused within timeout.
    bool focus(unsigned long window, std::chrono::milliseconds timeout) const;
    /// Where the window's inside stands on its screen, and that screen's size, in pixels.
    struct Placement
    {
        int left = 0;
        int top = 0;
        int width = 0;
        int height = 0;
        int screenWidth = 0;
        int screenHeight = 0;
    };
    /// The window's placement; all zero when it cannot be read.
    Placement placement(unsigned long window) const;
    /// The window's picture; empty when it cannot be read (closed, unmapped).
    Screenshot capture(unsigned long window) const;
    /// Presses the key named like an X key symbol ("a", "q"), holds it for duration, releases it.
    void holdKey(const std::string& keyName, std::chrono::milliseconds duration);
    /// Presses the key named like an X key symbol and keeps it down, until releaseKey.
    void pressKey(const std::string& keyName);
    /// Releases a key that pressKey holds down.
    void releaseKey(const std::string& keyName);
    /// Gives window the keyboard focus and releases a key that pressKey holds down, at one moment
    /// for every other program on the display (the server is held meanwhile): as a desktop does
    /// when another window closes under a held key.
    void focusAndReleaseKey(unsigned long window, const std::string& keyName);
    /// Puts the pointer on this pixel of the window, as a person moving the mouse there.
    void movePointer(unsigned long window, int x, int y) const;
    /// Releases every key this connection still holds down.
    void releaseAll();
    /// Asks the window to close as a desktop does for its close button or Alt-F4 (the window
    /// manager's delete-window message).
    void requestClose(unsigned long window) const;
    /// Destroys the window, as any program on the display may.
    void destroyWindow(unsigned long window) const;

private:
    unsigned keycodeOf(const std::string& keyName) const;
    void fakeKeyEvent(unsigned keycode, bool down);

    _XDisplay* display = nullptr;
    std::vector<unsigned> held;
};
