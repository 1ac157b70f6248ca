// Records the demo that ships with the game: the scripted winning game played through the
// engine's windowless step, each step's input written by the recording writer.
//   vp_record_demo FILE
#include "CommandLine.h"
#include "DemoGame.h"
#include "GameDriver.h"
#include "GameManager.h"
#include "GameSetup.h"
#include "InputManager.h"
#include "InputRecordWriter.h"
#include "dataFingerprint.h"
#include "sourceFolder.h"

#include <cstdio>
#include <filesystem>
#include <unistd.h>

int main(int argc, char* argv[])
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: vp_record_demo FILE\n");
        return 2;
    }
    // The demo is made again in its place: the one before goes, as the writer writes over nothing
    const std::filesystem::path file = std::filesystem::absolute(argv[1]);
    std::error_code ignored;
    std::filesystem::remove(file, ignored);

    // The game as the program starts it: its data from the project's folder, a one-screen world
    // holding the start screen, and the random sequence of a program that never seeds it. The
    // recording names the program and that data, as the program's own do.
    if (chdir(sourceFolder().c_str()) != 0)
        return 1;
    InputRecordWriter writer;
    writer.setOrigin(CommandLine::versionLine(), dataFingerprint());
    if (writer.open(file.string()) != 0)
    {
        std::fprintf(stderr, "vp_record_demo: %s: %s\n", argv[1], writer.getFault().c_str());
        return 1;
    }
    loadResources();
    startGameAsTheProgramDoes();

    InputManager::getInstance().setRecorder(&writer);
    GameDriver driver;
    const bool won = playDemoGame(driver);
    InputManager::getInstance().setRecorder(nullptr);
    if (writer.close() != 0 || !won)
    {
        std::fprintf(stderr, "vp_record_demo: %s\n", won ? "the file could not be written" : "the game was not won");
        return 1;
    }
    const int steps = writer.getStepCount();
    std::printf("vp_record_demo: %s: %d steps, %.1f s at %d ms a step\n", argv[1], steps,
                steps * GameManager::FRAME_TIME_MS / 1000.0, GameManager::FRAME_TIME_MS);
    return 0;
}
