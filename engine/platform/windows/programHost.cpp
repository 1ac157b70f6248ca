#include "programHost.h"

#include "GameManager.h"
#include "displayCheck.h"
#include "systemText.h"

#include <cstdio>
#include <cstdlib>
#include <windows.h>

namespace
{
// Set once main has returned, so that a closed console's handler lets the process end only
// after the shut-down
HANDLE stopped = nullptr;

// The first request's time (milliseconds since the system started), zero before
LONGLONG firstStopAt = 0;
// A second request this soon after the first is the same request (a double press)
constexpr ULONGLONG SAME_REQUEST_MS = 250;
void (*finishInHaste)() = nullptr;

// Runs on a thread of its own. Ctrl-C and Ctrl-Break end the loop after the current step; a closed
// console, a log-off or a shut-down end the process as soon as the handler returns, so the handler
// waits there (up to the few seconds the system allows) for the shut-down. A later request, for a
// step that never ends, finishes what must be finished in haste and takes the default action: the
// process ends at once.
BOOL WINAPI stopOnRequest(DWORD request)
{
    const LONGLONG now = static_cast<LONGLONG>(GetTickCount64()) + 1;
    const LONGLONG first = InterlockedCompareExchange64(&firstStopAt, now, 0);
    if (first == 0)
    {
        GameManager::getInstance().setGameOver(true);
        if (request == CTRL_CLOSE_EVENT || request == CTRL_LOGOFF_EVENT || request == CTRL_SHUTDOWN_EVENT)
            WaitForSingleObject(stopped, 4000);
        return TRUE;
    }
    if (static_cast<ULONGLONG>(now - first) < SAME_REQUEST_MS)
        return TRUE;
    if (finishInHaste != nullptr)
        finishInHaste();
    return FALSE;
}

void signalStopped()
{
    if (stopped != nullptr)
        SetEvent(stopped);
}

// Whether the standard stream already leads somewhere: a file or a pipe it was started with
bool leadsSomewhere(DWORD stream)
{
    const HANDLE handle = GetStdHandle(stream);
    return handle != nullptr && handle != INVALID_HANDLE_VALUE && GetFileType(handle) != FILE_TYPE_UNKNOWN;
}
} // namespace

void attachTerminal()
{
    // Streams given by the parent (redirected to a file or a pipe) are kept; the others go to the
    // parent's console, when it has one. Started from Explorer or the Start menu there is none,
    // and nothing shows.
    const bool outputGiven = leadsSomewhere(STD_OUTPUT_HANDLE);
    const bool errorsGiven = leadsSomewhere(STD_ERROR_HANDLE);
    if ((!outputGiven || !errorsGiven) && AttachConsole(ATTACH_PARENT_PROCESS))
    {
        if (!outputGiven)
            std::freopen("CONOUT$", "w", stdout);
        if (!errorsGiven)
            std::freopen("CONOUT$", "w", stderr);
    }
    // Text goes out as it is written, the Linux program's line ends included
    setvbuf(stderr, nullptr, _IONBF, 0);
}

std::vector<std::string> programArguments(int argc, char* argv[])
{
    // The C library's argv holds the arguments in the local code page; the system keeps them in
    // UTF-16, where every name (a player's folder "Zoë") survives
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (wide == nullptr)
        return std::vector<std::string>(argv, argv + argc);
    std::vector<std::string> arguments;
    for (int i = 0; i < count; ++i)
        arguments.push_back(utf8Text(wide[i]));
    LocalFree(wide);
    return arguments;
}

void catchStopRequests(void (*inHaste)())
{
    // The handler reaches the game manager, so it must exist before any request can come
    GameManager::getInstance();
    finishInHaste = inHaste;
    stopped = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    std::atexit(signalStopped);
    SetConsoleCtrlHandler(stopOnRequest, TRUE);
}

std::string checkDesktop()
{
    if (const std::string problem = displayProblem(); !problem.empty())
        return "cannot draw on this desktop: " + problem + "; run it on a desktop with OpenGL";
    return std::string();
}

void releaseDesktopCheck() {}

// The window library on Windows does not end the program when the desktop goes: nothing to catch
void onDesktopLost(void (* /*endNow*/)(const char* what)) {}
