#include "programHost.h"

#include "GameManager.h"
#include "displayCheck.h"

#include <atomic>
#include <csignal>
#include <ctime>

// Last: its macros (None, Bool, Status) would clash with names in the headers above
#include <X11/Xlib.h>

namespace
{
Display* probe = nullptr;
void (*finishInHaste)() = nullptr;
void (*endWithoutDesktop)(const char* what) = nullptr;

// When the first stop signal came (monotonic clock), zero before
std::atomic<long long> firstStopAt{0};
// A second stop signal this soon after the first is the same request (a double press, a signal
// to the whole process group passed on by a launcher too): the orderly stop is on its way
constexpr long long SAME_REQUEST_NS = 250'000'000;
constexpr int STOP_SIGNALS[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

long long nowNs()
{
    timespec now = {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1'000'000'000LL + now.tv_nsec;
}

// The first Ctrl-C, TERM, HUP (the terminal closed) or QUIT signal ends the loop after the current
// step, so the shut-down still runs. A step that never ends (a display that stopped answering)
// would outlast any number of such requests, so a later signal finishes what must be finished in
// haste and takes its default action at once.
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
    if (finishInHaste != nullptr)
        finishInHaste();
    struct sigaction byDefault = {};
    byDefault.sa_handler = SIG_DFL;
    sigemptyset(&byDefault.sa_mask);
    for (const int stop : STOP_SIGNALS)
        sigaction(stop, &byDefault, nullptr);
    raise(signal);
}

int onDisplayLost(Display* /*display*/)
{
    endWithoutDesktop("the connection to the display was lost");
    return 0;
}

int onDisplayError(Display* display, XErrorEvent* error)
{
    char text[256] = "";
    XGetErrorText(display, error->error_code, text, sizeof text);
    const std::string what = std::string("the display refused the window's request (") + text + ")";
    endWithoutDesktop(what.c_str());
    return 0;
}
} // namespace

void attachTerminal() {}

std::vector<std::string> programArguments(int argc, char* argv[])
{
    return std::vector<std::string>(argv, argv + argc);
}

void catchStopRequests(void (*inHaste)())
{
    // The handler reaches the game manager, so it must exist before any signal can come
    GameManager::getInstance();
    finishInHaste = inHaste;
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

void onDesktopLost(void (*endNow)(const char* what))
{
    // The window library would end the program where nothing is finished
    endWithoutDesktop = endNow;
    XSetIOErrorHandler(onDisplayLost);
    XSetErrorHandler(onDisplayError);
}
