// Replays a recording in the window, as the program's --demo does but step by step without the
// wait, and saves every n-th drawn frame as a picture, for the README's animation (scripts/demo.sh).
//   vp_demo_frames RECORDING FOLDER EVERY
#include "DemoGame.h"
#include "DisplayManager.h"
#include "GameManager.h"
#include "GameSetup.h"
#include "InputManager.h"
#include "InputRecordReader.h"
#include "InputReplay.h"
#include "WindowInput.h"
#include "WorldManager.h"
#include "sfmlCompat.h"
#include "sourceFolder.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace
{
// What the window's drawing buffer holds, before it is shown
sf::Image drawnFrame()
{
    // Asking the display for its window sends it what is still queued
    sf::RenderWindow& window = *DisplayManager::getInstance().getWindow();
    sf::Texture copy;
    if (!sizeTexture(copy, window.getSize()))
        return sf::Image();
    copy.update(window);
    return copy.copyToImage();
}
} // namespace

int main(int argc, char* argv[])
{
    const int every = argc == 4 ? std::atoi(argv[3]) : 0;
    if (every < 1)
    {
        std::fprintf(stderr, "usage: vp_demo_frames RECORDING FOLDER EVERY\n");
        return 2;
    }
    InputRecordReader recording;
    if (recording.open(argv[1]) != 0)
    {
        std::fprintf(stderr, "vp_demo_frames: %s: %s\n", argv[1], recording.getFault().c_str());
        return 1;
    }
    const std::string folder = argv[2];

    // The game as the program starts it, its font and data from the project's folder
    if (chdir(sourceFolder().c_str()) != 0 || DisplayManager::getInstance().startUp() != 0)
    {
        std::fprintf(stderr, "vp_demo_frames: no window (run it under Xvfb) or no font\n");
        return 1;
    }
    loadResources();
    startGameAsTheProgramDoes();

    WindowInput window;
    InputReplay replay(recording, window);
    InputManager::getInstance().setSource(&replay);
    int saved = 0;
    for (int step = 0; !replay.hasEnded(); ++step)
    {
        GameManager::getInstance().stepWorld();
        WorldManager::getInstance().draw();
        if (step % every == 0)
        {
            char name[32];
            std::snprintf(name, sizeof name, "/frame-%05d.png", step);
            if (!drawnFrame().saveToFile(folder + name))
                return 1;
            ++saved;
        }
        DisplayManager::getInstance().swapBuffers();
    }
    InputManager::getInstance().setSource(nullptr);
    std::printf("vp_demo_frames: %d of %d steps saved in %s\n", saved, recording.getStepCount(), folder.c_str());
    return 0;
}
