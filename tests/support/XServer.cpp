/*
 * Launches Xvfb as a child process and learns its display number over a pipe through -displayfd.
 * The constructor blocks until the number arrives or START_TIMEOUT passes; displayName stays empty
 * on any failure, which running() reports. pause and resume send SIGSTOP and SIGCONT; the
 * destructor resumes first, sends SIGTERM, escalates to SIGKILL after END_TIMEOUT and reaps the
 * child.
 */
#include "XServer.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace
{
constexpr std::chrono::seconds START_TIMEOUT(20);
constexpr std::chrono::seconds END_TIMEOUT(5);
constexpr std::chrono::milliseconds POLL_INTERVAL(10);
} // namespace

XServer::XServer(Reset reset, int depth, Glx glx, ScreenSize size)
{
    // The server writes its display number to this pipe once it accepts clients
    int ready[2];
    if (pipe(ready) != 0)
    {
        ADD_FAILURE() << "cannot make a pipe";
        return;
    }
    // Everything the child needs is built before fork: after it, only plain system calls
    const std::string readyFd = std::to_string(ready[1]);
    const std::string screen =
        std::to_string(size.width) + "x" + std::to_string(size.height) + "x" + std::to_string(depth);
    std::vector<const char*> arguments = {"Xvfb", "-displayfd",   readyFd.c_str(), "-screen",
                                          "0",    screen.c_str(), "-nolisten",     "tcp"};
    if (reset == Reset::Never)
        arguments.push_back("-noreset");
    if (glx == Glx::LeftOut)
    {
        arguments.push_back("-extension");
        arguments.push_back("GLX");
    }
    // execvp needs the argument array to end in a null pointer.
    arguments.push_back(nullptr);

    server = fork();
    if (server == 0)
    {
        // Should the test process itself be killed (a time-out), the server goes with it
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // The child keeps only the write end, whose number Xvfb was given.
        close(ready[0]);
        const int quiet = open("/dev/null", O_RDWR);
        if (quiet < 0)
            _exit(127);
        dup2(quiet, STDIN_FILENO);
        dup2(quiet, STDOUT_FILENO);
        dup2(quiet, STDERR_FILENO);
        execvp(arguments[0], const_cast<char* const*>(arguments.data()));
        _exit(127);
    }
    // With the parent's write end closed, a server that exits makes read return 0, ending the loop
    // instead of waiting out the time-out.
    close(ready[1]);
    if (server < 0)
    {
        close(ready[0]);
        ADD_FAILURE() << "cannot start Xvfb";
        return;
    }

    // Read the number, or give up when the server ends or stays silent
    std::string number;
    pollfd reader = {ready[0], POLLIN, 0};
    const int timeoutMs = static_cast<int>(std::chrono::milliseconds(START_TIMEOUT).count());
    // Each byte restarts the 20 s wait; a newline, end of file, an error or a silent poll ends it.
    while (poll(&reader, 1, timeoutMs) > 0)
    {
        char c = 0;
        if (read(ready[0], &c, 1) != 1 || c == '\n')
            break;
        number += c;
    }
    close(ready[0]);
    if (number.empty())
        ADD_FAILURE() << "Xvfb did not come up";
    else
        displayName = ":" + number;
}

XServer::~XServer()
{
    // server stays -1 when the pipe or fork failed, so nothing is signalled.
    if (server <= 0)
        return;
    // A stopped process cannot act on SIGTERM, so it is continued first.
    resume();
    kill(server, SIGTERM);
    const auto deadline = std::chrono::steady_clock::now() + END_TIMEOUT;
    int status = 0;
    while (waitpid(server, &status, WNOHANG) == 0)
    {
        if (std::chrono::steady_clock::now() >= deadline)
        {
            kill(server, SIGKILL);
            waitpid(server, &status, 0);
            break;
        }
        std::this_thread::sleep_for(POLL_INTERVAL);
    }
}

void XServer::pause() const
{
    if (server > 0)
        kill(server, SIGSTOP);
}

void XServer::resume() const
{
    if (server > 0)
        kill(server, SIGCONT);
}
