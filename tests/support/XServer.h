#pragma once

#include <string>
#include <sys/types.h>

/// A virtual X server of the test's own (Xvfb, by default 1280 × 1024 at 24 bits with OpenGL),
/// on the first free display number, ended with the test. By default it resets when its last
/// client leaves, as a server started by xvfb-run or by some display managers does.
class XServer
{
public:
    enum class Reset : int
    {
        WhenLastClientLeaves = 0,
        Never,
    };

    /// Whether the server offers OpenGL to its clients (the GLX extension).
    enum class Glx : int
    {
        Offered = 0,
        LeftOut,
    };

    /// The screen's size in pixels.
    struct ScreenSize
    {
        int width;
        int height;
    };

    /// Starts the server with a screen of that size and that many bits a pixel and waits until it
    /// accepts clients.
    explicit XServer(Reset reset = Reset::WhenLastClientLeaves, int depth = 24, Glx glx = Glx::Offered,
                     ScreenSize size = {1280, 1024});
    ~XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    /// Whether the server came up.
    bool running() const { return !displayName.empty(); }
    /// The display to name in DISPLAY, such as ":3".
    const std::string& name() const { return displayName; }
    /// Stops the server process, so that it answers nobody until resumed, as a hung server does.
    void pause() const;
    void resume() const;

private:
    pid_t server = -1;
    std::string displayName;
};
