// The program's entry: start the engine, load the game, run the loop until game over, stop in order.
#include "GameManager.h"
#include "GameSetup.h"
#include "LogManager.h"
#include "reportMissingData.h"

#include <X11/Xlib.h>
#include <csignal>
#include <cstdio>

namespace
{
// Ctrl-C or a TERM signal ends the loop after the current step, so the shut-down still runs
void stopOnSignal(int /*signal*/)
{
    GameManager::getInstance().setGameOver(true);
}

// The window library aborts without a display; say so plainly instead
bool displayAvailable()
{
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return false;
    XCloseDisplay(display);
    return true;
}
} // namespace

int main()
{
    if (!displayAvailable())
    {
        std::fprintf(stderr, "vesperine: cannot open a display; run it on a desktop or under Xvfb\n");
        return 1;
    }
    std::signal(SIGINT, stopOnSignal);
    std::signal(SIGTERM, stopOnSignal);

    // Data missing from the working folder is named on standard error; the game then runs without it
    reportMissingData(stderr);
    GameManager::getInstance().startUp();
    vp::LogManager::getInstance().setFlush(true);
    loadResources();
    populateWorld();
    GameManager::getInstance().run();
    GameManager::getInstance().shutDown();
    return 0;
}
