/*
 * Runs the built program as a child process for end-to-end tests, inside a temporary working
 * folder that links in the project's data, and lets a test watch, signal and stop it. The
 * constructor makes the folder and starts an audio capture; start and startOnDisplay merge the
 * capture's environment entries into the test's own environment, and launch forks and execs the
 * program with them. The child's pid is the shared state: waitForExit, waitForHandler, sendSignal
 * and stop act only while it is positive, and it goes back to -1 once the child is reaped, so the
 * destructor's stop kills only a program still running.
 */
#include "ProgramRun.h"

#include "AudioCapture.h"
#include "sourceFolder.h"

#include <bitset>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

// The process's current environment, walked entry by entry to build the child's environment.
extern char** environ;

namespace fs = std::filesystem;

namespace
{
using Clock = std::chrono::steady_clock;
// Pause between checks in waitForExit and waitForHandler, so a wait ends at most about this long
// after its condition holds or its time-out passes.
constexpr std::chrono::milliseconds POLL_INTERVAL(10);

std::string nameOf(const std::string& entry)
{
    // An entry without '=' makes find return npos, so the whole entry counts as its name.
    return entry.substr(0, entry.find('='));
}

// The test's environment with the audio routed to the capture, and without the display if asked
std::vector<std::string> programEnvironment(const std::vector<std::string>& audio, bool withDisplay)
{
    std::vector<std::string> entries;
    for (char** entry = environ; *entry != nullptr; ++entry)
    {
        const std::string line = *entry;
        const std::string name = nameOf(line);
        // An inherited entry is dropped when any capture entry has the same name, so each name
        // appears once and the capture's value wins: with "A=0" inherited and "A=1" in audio, only
        // "A=1" reaches the program.
        bool replaced = false;
        for (const std::string& audioEntry : audio)
            replaced = replaced || nameOf(audioEntry) == name;
        if (!replaced && (withDisplay || name != "DISPLAY"))
            entries.push_back(line);
    }
    // Capture entries always come after the inherited ones.
    entries.insert(entries.end(), audio.begin(), audio.end());
    return entries;
}

// What a process's status file tells: whether it has ended (a zombie, or gone), and the signals it
// catches, from the mask shown in hexadecimal (bit n - 1 for signal n)
struct ProcessStatus
{
    // Starts true, so a status file that cannot be opened, as for a process already reaped, reads
    // as ended with no signals caught.
    bool ended = true;
    std::bitset<64> caught;
};

ProcessStatus processStatus(const std::string& process)
{
    ProcessStatus result;
    std::ifstream status(process + "/status");
    for (std::string line; std::getline(status, line);)
    {
        // rfind(prefix, 0) == 0 matches only at the line's start. A State line without Z sets
        // ended to false. The SigCgt mask is hexadecimal: "0000000000004000" sets bit 14, meaning
        // signal 15 is caught.
        if (line.rfind("State:", 0) == 0)
            result.ended = line.find('Z') != std::string::npos;
        else if (line.rfind("SigCgt:", 0) == 0)
            result.caught = std::bitset<64>(std::stoull(line.substr(7), nullptr, 16));
    }
    return result;
}
} // namespace

ProgramRun::ProgramRun()
{
    // mkdtemp replaces the six X characters in place with a unique suffix and creates the folder,
    // so pattern then holds the real path.
    std::string pattern = (fs::temp_directory_path() / "vp-e2e-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr)
    {
        ADD_FAILURE() << "cannot create a temporary folder";
        // workFolder stays empty, which makes launch refuse to start and the destructor skip
        // removal.
        return;
    }
    workFolder = pattern;
    // The program reads its data from the working folder: link the project's, write nothing into it
    const fs::path source(sourceFolder());
    // Symbolic links, not copies, so removeData can take one away without touching the project's
    // own files.
    for (const char* name : {"sprites", "sounds", "vp-font.ttf", "demo"})
        fs::create_symlink(source / name, fs::path(workFolder) / name);
    capture = std::make_unique<AudioCapture>(workFolder);
    // An empty environment means the capture did not come up; its log, kept in the working folder,
    // is added to the failure message.
    if (capture->environment().empty())
        ADD_FAILURE() << "the sound capture did not start: " << read("sound-server.log");
}

ProgramRun::~ProgramRun()
{
    // The program is killed and reaped before the capture is released. The folder, which the
    // capture was given, is removed last, and errors during that removal are ignored.
    stop();
    capture.reset();
    std::error_code ignored;
    if (!workFolder.empty())
        fs::remove_all(workFolder, ignored);
}

bool ProgramRun::start(bool withDisplay)
{
    // start and startOnDisplay differ only in DISPLAY: here the inherited entry is kept or
    // dropped.
    return launch(programEnvironment(capture->environment(), withDisplay));
}

bool ProgramRun::startOnDisplay(const std::string& displayName)
{
    std::vector<std::string> entries = programEnvironment(capture->environment(), false);
    // The inherited DISPLAY was dropped above, so this appended entry is the only one the program
    // sees.
    entries.push_back("DISPLAY=" + displayName);
    return launch(entries);
}

bool ProgramRun::launch(const std::vector<std::string>& environmentEntries)
{
    // Refuses while a program from an earlier start is still unreaped, and when the constructor
    // could not make the folder.
    if (workFolder.empty() || child > 0)
        return false;
    // Everything the child needs is built before fork: after it, only plain system calls
    std::vector<char*> environment;
    // These pointers point into environmentEntries, arguments and the locals below, all of which
    // outlive execve.
    for (const std::string& entry : environmentEntries)
        environment.push_back(const_cast<char*>(entry.c_str()));
    environment.push_back(nullptr);
    const std::string program = VP_PROGRAM;
    std::vector<char*> argumentList = {const_cast<char*>(program.c_str())};
    for (const std::string& argument : arguments)
        argumentList.push_back(const_cast<char*>(argument.c_str()));
    argumentList.push_back(nullptr);
    const std::string outputFile = workFolder + "/stdout.txt";
    const std::string errorFile = workFolder + "/stderr.txt";
    int closedPipe[2] = {-1, -1};
    // The pipe is made only after setOutputClosed(true); otherwise both ends stay -1, which the
    // child and the parent test below.
    if (outputClosed && pipe(closedPipe) != 0)
        return false;

    child = fork();
    if (child == 0)
    {
        // Should the test process itself be killed (a time-out), the program goes with it
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // With /dev/null as standard input, a program that reads it sees end of file at once
        // instead of waiting on the test's terminal.
        const int input = open("/dev/null", O_RDONLY);
        if (closedPipe[0] >= 0)
            close(closedPipe[0]);
        // The child drops the read end; once the parent drops its copies there is no reader at
        // all, so the program writes into a closed pipe.
        const int output =
            closedPipe[1] >= 0 ? closedPipe[1] : open(outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int errors = open(errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // Status 127 reports any setup failure here, or a failed execve below, and waitForExit
        // returns it unchanged. _exit skips the atexit handlers and buffered output copied from
        // the test process.
        if (chdir(workFolder.c_str()) != 0 || input < 0 || output < 0 || errors < 0)
            _exit(127);
        dup2(input, STDIN_FILENO);
        dup2(output, STDOUT_FILENO);
        dup2(errors, STDERR_FILENO);
        // As a shell starts it, whatever the test process does with these
        signal(SIGPIPE, SIG_DFL);
        execve(program.c_str(), argumentList.data(), environment.data());
        _exit(127);
    }
    // This also runs when fork failed, in which case child is -1 and the result is false.
    if (closedPipe[0] >= 0)
    {
        close(closedPipe[0]);
        close(closedPipe[1]);
    }
    return child > 0;
}

int ProgramRun::waitForExit(std::chrono::milliseconds timeout)
{
    const Clock::time_point deadline = Clock::now() + timeout;
    while (child > 0)
    {
        int status = 0;
        // WNOHANG returns 0 while the child runs, so the loop polls instead of blocking. After
        // reaping, child is -1, so later calls here, sendSignal and stop do nothing. A program
        // ended by SIGKILL (9) gives 128 + 9 = 137.
        if (waitpid(child, &status, WNOHANG) == child)
        {
            child = -1;
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        // With a zero timeout the child is checked exactly once.
        if (Clock::now() >= deadline)
            break;
        std::this_thread::sleep_for(POLL_INTERVAL);
    }
    // Returned both while the program still runs and when none was started or it was already
    // reaped.
    return -1;
}

bool ProgramRun::waitForHandler(int signalNumber, std::chrono::milliseconds timeout) const
{
    const Clock::time_point deadline = Clock::now() + timeout;
    // The path is built from the pid once; while child is -1 the loop does not run and the result
    // is false.
    const std::string process = "/proc/" + std::to_string(child);
    while (child > 0)
    {
        // Before exec the child still carries the test's handlers: only the program's own count
        std::error_code ignored;
        const ProcessStatus status = processStatus(process);
        // With an error code, equivalent gives false when a path cannot be resolved, as for a
        // process that is gone. Signals are numbered from 1, hence bit signalNumber - 1.
        if (fs::equivalent(process + "/exe", VP_PROGRAM, ignored) && status.caught.test(signalNumber - 1))
            return true;
        // A zombie or vanished process can no longer set a handler, so the wait ends early instead
        // of running to the deadline.
        if (status.ended || Clock::now() >= deadline)
            break;
        std::this_thread::sleep_for(POLL_INTERVAL);
    }
    return false;
}

void ProgramRun::sendSignal(int signalNumber) const
{
    // Signals only an unreaped child; once it is reaped, its pid may belong to another process.
    if (child > 0)
        kill(child, signalNumber);
}

void ProgramRun::removeData(const std::string& name) const
{
    std::error_code ignored;
    // Removes the link itself, not the project file it points to; a missing name is ignored.
    fs::remove(fs::path(workFolder) / name, ignored);
}

bool ProgramRun::exists(const std::string& name) const
{
    std::error_code ignored;
    return fs::exists(fs::path(workFolder) / name, ignored);
}

std::string ProgramRun::read(const std::string& name) const
{
    // A file that cannot be opened leaves contents empty, so the result is an empty string. Binary
    // mode keeps bytes such as a wave file's unchanged.
    std::ifstream in(fs::path(workFolder) / name, std::ios::binary);
    std::ostringstream contents;
    contents << in.rdbuf();
    return contents.str();
}

std::string ProgramRun::capturedSound()
{
    return capture ? capture->finish() : std::string();
}

void ProgramRun::stop()
{
    if (child <= 0)
        return;
    // SIGKILL cannot be caught, so the blocking waitpid returns. Reaping the child leaves no
    // zombie behind.
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    child = -1;
}
