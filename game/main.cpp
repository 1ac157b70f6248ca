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
// The first Ctrl-C or TERM signal ends the loop after the current step, so the shut-down still
// runs. A step that never ends (a display that stopped answering) would outlast any number of
// such requests, so the handlers then step aside: a second signal takes its default action at once.
void stopOnSignal(int /*signal*/)
{
    GameManager::getInstance().setGameOver(true);
    struct sigaction byDefault = {};
    byDefault.sa_handler = SIG_DFL;
    sigemptyset(&byDefault.sa_mask);
    sigaction(SIGINT, &byDefault, nullptr);
    sigaction(SIGTERM, &byDefault, nullptr);
}

void catchStopSignals()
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
} // namespace

int main()
{
    catchStopSignals();
    // The window library aborts without a display; say so plainly instead. The probe's connection
    // stays open until the window has its own: a server that resets when its last client leaves
    // would otherwise drop the window library's connection as it opens.
    Display* probe = XOpenDisplay(nullptr);
    if (probe == nullptr)
    {
        std::fprintf(stderr, "vesperine: cannot open a display; run it on a desktop or under Xvfb\n");
        return 1;
    }

    // Data missing from the working folder is named on standard error; the game then runs without it
    reportMissingData(stderr);
    GameManager::getInstance().startUp();
    setWindowIcon();
    XCloseDisplay(probe);
    vp::LogManager::getInstance().setFlush(true);
    loadResources();
    populateWorld();
    GameManager::getInstance().run();
    GameManager::getInstance().shutDown();
    return 0;
}
