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
#include <string>
#include <vector>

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

    catchStopRequests();
    // The window library aborts or crashes where its window cannot open or draw; say so plainly
    // instead. The look's connection stays open until the window has its own.
    if (const std::string problem = checkDesktop(); !problem.empty())
    {
        std::fprintf(stderr, "vesperine: %s\n", problem.c_str());
        return 1;
    }

    // Data missing from the working folder is named on standard error; the game then runs without it
    reportMissingData(stderr);
    GameManager::getInstance().startUp();
    setWindowIcon();
    releaseDesktopCheck();
    vp::LogManager::getInstance().setFlush(true);
    loadResources();
    populateWorld();
    recording.attach(stdout);
    GameManager::getInstance().run();
    GameManager::getInstance().shutDown();
    return recording.close(stderr);
}
