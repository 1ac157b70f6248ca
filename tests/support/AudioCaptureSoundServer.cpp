// The capture where SFML plays through the system's sound server (SFML 3): a private PulseAudio
// server, reached only through its own socket, whose one output is a null sink that takes sound
// in real time and discards it; a recorder writes what reaches that sink to a wave file.
#include "AudioCapture.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace fs = std::filesystem;

namespace
{
const char* const SINK = "vp_capture";
const char* const WAVE_FILE = "mix.wav";
constexpr std::chrono::seconds SERVER_TIMEOUT(10);
// How long a recorder that cannot record takes at most to end
constexpr std::chrono::milliseconds RECORDER_SETTLING(300);

std::string socketPath(const std::string& folder)
{
    return (fs::path(folder) / "pulse" / "native").string();
}

// Starts a program found on the path with these arguments and extra environment entries, its
// output to the log file; it ends with this process. -1 when it could not be started.
pid_t startProgram(const std::vector<std::string>& arguments, const std::vector<std::string>& extraEnvironment,
                   const std::string& logFile)
{
    // Everything the child needs is built before fork: after it, only plain system calls
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    const pid_t child = fork();
    if (child == 0)
    {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        for (const std::string& entry : extraEnvironment)
            putenv(const_cast<char*>(entry.c_str()));
        const int input = open("/dev/null", O_RDONLY);
        const int log = open(logFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        if (input < 0 || log < 0)
            _exit(127);
        dup2(input, STDIN_FILENO);
        dup2(log, STDOUT_FILENO);
        dup2(log, STDERR_FILENO);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    return child;
}

// Whether the server takes connections on its socket yet
bool accepting(const std::string& path)
{
    const int probe = socket(AF_UNIX, SOCK_STREAM, 0);
    if (probe < 0)
        return false;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    path.copy(address.sun_path, sizeof(address.sun_path) - 1);
    const bool connected = connect(probe, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    close(probe);
    return connected;
}

// Ends a child with this signal and waits for it
void stopProgram(pid_t& child, int signalNumber)
{
    if (child <= 0)
        return;
    kill(child, signalNumber);
    int status = 0;
    waitpid(child, &status, 0);
    child = -1;
}
} // namespace

AudioCapture::AudioCapture(std::string captureFolder) : folder(std::move(captureFolder))
{
    const fs::path runtime = fs::path(folder) / "pulse";
    std::error_code ignored;
    fs::create_directories(runtime, ignored);
    const std::string log = (fs::path(folder) / "sound-server.log").string();
    // No configuration scripts, no exit when idle, no shared memory (a private server of one client)
    server = startProgram({"pulseaudio", "--daemonize=no", "-n", "--exit-idle-time=-1", "--use-pid-file=no",
                           "--disable-shm=yes", "--log-target=stderr", "-L",
                           std::string("module-null-sink sink_name=") + SINK, "-L",
                           "module-native-protocol-unix auth-anonymous=1 socket=" + socketPath(folder)},
                          {"PULSE_RUNTIME_PATH=" + runtime.string(), "PULSE_STATE_PATH=" + runtime.string()}, log);
    const auto deadline = std::chrono::steady_clock::now() + SERVER_TIMEOUT;
    while (server > 0 && !accepting(socketPath(folder)))
    {
        int status = 0;
        if (waitpid(server, &status, WNOHANG) == server || std::chrono::steady_clock::now() >= deadline)
        {
            stopProgram(server, SIGKILL);
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (server <= 0)
        return;
    // The recorder ends at once when the sink's monitor is not there yet, which a server that has
    // just begun to listen may not have made: start it again until it stays
    while (std::chrono::steady_clock::now() < deadline)
    {
        recorder =
            startProgram({"parec", "--server=unix:" + socketPath(folder), std::string("--device=") + SINK + ".monitor",
                          "--file-format=wav", (fs::path(folder) / WAVE_FILE).string()},
                         {}, log);
        std::this_thread::sleep_for(RECORDER_SETTLING);
        int status = 0;
        if (recorder <= 0 || waitpid(recorder, &status, WNOHANG) != recorder)
            return;
        recorder = -1;
    }
}

AudioCapture::~AudioCapture()
{
    stopProgram(recorder, SIGKILL);
    stopProgram(server, SIGKILL);
}

std::vector<std::string> AudioCapture::environment() const
{
    if (server <= 0 || recorder <= 0)
        return {};
    return {"PULSE_SERVER=unix:" + socketPath(folder)};
}

std::string AudioCapture::finish()
{
    // Interrupted, the recorder completes the file's header; then the server may go
    stopProgram(recorder, SIGINT);
    stopProgram(server, SIGTERM);
    std::ifstream in(fs::path(folder) / WAVE_FILE, std::ios::binary);
    std::ostringstream contents;
    contents << in.rdbuf();
    return contents.str();
}
