// The program's entry: read the arguments, start the engine, load the game, run the loop until
// game over, stop in order.
#include "CommandLine.h"
#include "GameManager.h"
#include "GameSetup.h"
#include "LogManager.h"
#include "RecordingSession.h"
#include "displayCheck.h"
#include "reportMissingData.h"

#include <X11/Xlib.h>
#include <csignal>
#include <cstdio>
#include <string>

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

int main(int argc, char* argv[])
{
    const CommandLine command(argc, argv);
    if (command.endsAtOnce())
        return command.answer(stdout, stderr);
    // A recording that cannot be written or read ends the program before its window opens
    RecordingSession recording;
    if (recording.open(command, stderr) != 0)
        return 2;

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
    // Nor can it draw on a display without OpenGL or with too few colours, where it would crash
    if (const std::string problem = displayProblem(); !problem.empty())
    {
        std::fprintf(stderr,
                     "vesperine: cannot draw on the display %s: %s; run it on a desktop with OpenGL, or under Xvfb "
                     "with GLX and a 24-bit screen\n",
                     DisplayString(probe), problem.c_str());
        XCloseDisplay(probe);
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
    recording.attach(stdout);
    GameManager::getInstance().run();
    GameManager::getInstance().shutDown();
    return recording.close(stderr);
}
