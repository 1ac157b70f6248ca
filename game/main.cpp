// The program's entry: read the arguments, start the engine, load the game, run the loop until
// game over, stop in order.
#include "CommandLine.h"
#include "GameManager.h"
#include "GameSetup.h"
#include "LogManager.h"
#include "RecordingSession.h"
#include "programHost.h"
#include "reportMissingData.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
// The recording of this run, for the endings that do not come back through main
RecordingSession* recordingOfRun = nullptr;

// A later stop request than the first, while a step never ends: the recording ends as it stands
void finishRecordingInHaste()
{
    if (recordingOfRun != nullptr)
        recordingOfRun->finishInHaste();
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
} // namespace

int main(int argc, char* argv[])
{
    attachTerminal();
    const std::vector<std::string> arguments = programArguments(argc, argv);
    std::vector<const char*> argumentPointers;
    for (const std::string& argument : arguments)
        argumentPointers.push_back(argument.c_str());
    const CommandLine command(static_cast<int>(argumentPointers.size()), argumentPointers.data());
    if (command.endsAtOnce())
        return command.answer(stdout, stderr);
    // A recording that cannot be written or read ends the program before its window opens
    RecordingSession recording;
    if (recording.open(command, stderr) != 0)
        return 2;
    recordingOfRun = &recording;

    catchStopRequests(finishRecordingInHaste);
    // The window library aborts or crashes where its window cannot open or draw; say so plainly
    // instead. The look's connection stays open until the window has its own.
    if (const std::string problem = checkDesktop(); !problem.empty())
    {
        std::fprintf(stderr, "vesperine: %s\n", problem.c_str());
        return 1;
    }

    // Data missing from the working folder is named on standard error; the game then runs without it
    reportMissingData(stderr);
    onDesktopLost(endWithoutDisplay);
    setUpWindow(command.getScale());
    GameManager::getInstance().startUp();
    // A log that cannot be written is named once; the game runs without it
    if (const std::string& logFault = vp::LogManager::getInstance().getFault(); !logFault.empty())
        std::fprintf(stderr, "vesperine: vesperine.log: %s; the game runs without its log\n", logFault.c_str());
    setWindowIcon();
    releaseDesktopCheck();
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
