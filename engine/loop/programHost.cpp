#include "programHost.h"

#include "GameManager.h"
#include "displayCheck.h"

#include <csignal>

// Last: its macros (None, Bool, Status) would clash with names in the headers above
#include <X11/Xlib.h>

namespace
{
Display* probe = nullptr;

// A step that never ends (a display that stopped answering) would outlast any number of stop
// requests, so the handlers then step aside: a second signal takes its default action at once.
void stopOnSignal(int /*signal*/)
{
    GameManager::getInstance().setGameOver(true);
    struct sigaction byDefault = {};
    byDefault.sa_handler = SIG_DFL;
    sigemptyset(&byDefault.sa_mask);
    sigaction(SIGINT, &byDefault, nullptr);
    sigaction(SIGTERM, &byDefault, nullptr);
}
} // namespace

void attachTerminal() {}

std::vector<std::string> programArguments(int argc, char* argv[])
{
    return std::vector<std::string>(argv, argv + argc);
}

void catchStopRequests()
{
    // The handler reaches the game manager, so it must exist before any signal can come
    GameManager::getInstance();
    struct sigaction stop = {};
    stop.sa_handler = stopOnSignal;
    sigemptyset(&stop.sa_mask);
    stop.sa_flags = SA_RESTART;
    sigaction(SIGINT, &stop, nullptr);
    sigaction(SIGTERM, &stop, nullptr);
}

std::string checkDesktop()
{
    // The window library aborts without a display; say so plainly instead
    probe = XOpenDisplay(nullptr);
    if (probe == nullptr)
        return "cannot open a display; run it on a desktop or under Xvfb";
    // Nor can it draw on a display without OpenGL or with too few colours, where it would crash
    if (const std::string problem = displayProblem(); !problem.empty())
    {
        const std::string line = std::string("cannot draw on the display ") + DisplayString(probe) + ": " + problem +
                                 "; run it on a desktop with OpenGL, or under Xvfb with GLX and a 24-bit screen";
        releaseDesktopCheck();
        return line;
    }
    return std::string();
}

void releaseDesktopCheck()
{
    if (probe != nullptr)
        XCloseDisplay(probe);
    probe = nullptr;
}
