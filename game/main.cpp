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
#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

namespace
{
// The recording of this run, for the endings that do not come back through main
RecordingSession* recordingOfRun = nullptr;
// When the first stop signal came (monotonic clock), zero before
std::atomic<long long> firstStopAt{0};
// A second stop signal this soon after the first is the same request (a double press, a signal
// to the whole process group passed on by the launcher too): the orderly stop is on its way
constexpr long long SAME_REQUEST_NS = 250'000'000;
constexpr int STOP_SIGNALS[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

long long nowNs()
{
    timespec now = {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1'000'000'000LL + now.tv_nsec;
}

// The first Ctrl-C, TERM, HUP (the terminal closed) or QUIT signal ends the loop after the current
// step, so the shut-down still runs and the recording ends whole. A step that never ends (a
// display that stopped answering) would outlast any number of such requests, so a later signal
// ends the recording as it stands and takes its default action at once.
void stopOnSignal(int signal)
{
    const long long now = nowNs();
    long long first = 0;
    if (firstStopAt.compare_exchange_strong(first, now))
    {
        GameManager::getInstance().setGameOver(true);
        return;
    }
    if (now - first < SAME_REQUEST_NS)
        return;
    if (recordingOfRun != nullptr)
        recordingOfRun->finishInHaste();
    struct sigaction byDefault = {};
    byDefault.sa_handler = SIG_DFL;
    sigemptyset(&byDefault.sa_mask);
    for (const int stop : STOP_SIGNALS)
        sigaction(stop, &byDefault, nullptr);
    raise(signal);
}

void catchStopSignals()
{
    // The handler reaches the game manager, so it must exist before any signal can come
    GameManager::getInstance();
    struct sigaction stop = {};
    stop.sa_handler = stopOnSignal;
    sigemptyset(&stop.sa_mask);
    stop.sa_flags = SA_RESTART;
    for (const int signal : STOP_SIGNALS)
        sigaction(signal, &stop, nullptr);
    // A reader of standard output that went away (vesperine --demo | head) ends nothing: the
    // write fails and the game goes on
    std::signal(SIGPIPE, SIG_IGN);
}

// The display cannot go on: the window was taken away or the X server is gone. The window
// library would end the program where the recording and the log are not finished: finish them,
// say so on one line, and end.
[[noreturn]] void endWithoutDisplay(const char* what)
{
    if (recordingOfRun != nullptr)
        recordingOfRun->close(stderr);
    vp::LogManager::getInstance().shutDown();
    std::fprintf(stderr, "vesperine: %s; the game ends\n", what);
    std::fflush(stderr);
    std::_Exit(1);
}

int onDisplayLost(Display* /*display*/)
{
    endWithoutDisplay("the connection to the display was lost");
}

int onDisplayError(Display* display, XErrorEvent* error)
{
    char text[256] = "";
    XGetErrorText(display, error->error_code, text, sizeof text);
    const std::string what = std::string("the display refused the window's request (") + text + ")";
    endWithoutDisplay(what.c_str());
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
    recordingOfRun = &recording;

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
    XSetIOErrorHandler(onDisplayLost);
    XSetErrorHandler(onDisplayError);
    setUpWindow(command.getScale());
    GameManager::getInstance().startUp();
    // A log that cannot be written is named once; the game runs without it
    if (const std::string& logFault = vp::LogManager::getInstance().getFault(); !logFault.empty())
        std::fprintf(stderr, "vesperine: vesperine.log: %s; the game runs without its log\n", logFault.c_str());
    setWindowIcon();
    XCloseDisplay(probe);
    vp::LogManager::getInstance().setFlush(true);
    loadResources();
    populateWorld();
    recording.attach(stdout, stderr);
    GameManager::getInstance().run();
    const int status = recording.close(stderr);
    recordingOfRun = nullptr;
    GameManager::getInstance().shutDown();
    return status;
}
