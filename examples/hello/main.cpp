// Hello: one screen on the Vesperine engine. A hero walks with W A S D, bumps into a wall with a
// sound, and Q quits. Run it in a folder holding sprites/, sounds/ and vp-font.ttf; "hello 100"
// runs 100 steps of the engine's windowless step instead, with no window (as a test or a bot would).
// Without a display, "hello" says so and ends with status 1.
#include "DisplayManager.h"
#include "EventKeyboard.h"
#include "EventStep.h"
#include "GameManager.h"
#include "Object.h"
#include "ResourceManager.h"
#include "eventTypes.h"

#include <cstdio>
#include <cstdlib>
#include <string>

class Hero : public Object
{
public:
    explicit Hero(int steps) : stepLimit(steps)
    {
        setSprite("hero");
        setPosition(Vector(20, 12));
    }

    int eventHandler(const Event* event) override
    {
        const std::string type = event->getType();
        if (type == STEP_EVENT)
        {
            // Stand still unless a key is held in this step; stop at the step limit, if any
            bumpedLastStep = bumpedThisStep;
            bumpedThisStep = false;
            setVelocity(Vector(0, 0));
            const int step = static_cast<const EventStep*>(event)->getStepCount();
            if (stepLimit > 0 && step + 1 >= stepLimit)
                GameManager::getInstance().setGameOver(true);
            return 1;
        }
        if (type == KEYBOARD_EVENT)
            return onKey(static_cast<const EventKeyboard*>(event));
        if (type == COLLISION_EVENT)
        {
            // The wall stops the move; the sound plays once per bump, not on every step of pushing
            if (!bumpedLastStep)
                if (Sound* bump = ResourceManager::getInstance().getSound("bump"))
                    bump->play(false);
            bumpedThisStep = true;
            return 1;
        }
        return 0;
    }

    int draw() override
    {
        DisplayManager::getInstance().drawString(Vector(40, 1), "W A S D walk, Q quits", Justification::Center,
                                                 Color::White);
        return Object::draw();
    }

private:
    int onKey(const EventKeyboard* key)
    {
        if (key->getKeyboardAction() != KeyboardAction::Down)
            return 0;
        switch (key->getKey())
        {
        case Key::W:
            setVelocity(Vector(0, -1));
            return 1;
        case Key::S:
            setVelocity(Vector(0, 1));
            return 1;
        case Key::A:
            setVelocity(Vector(-1, 0));
            return 1;
        case Key::D:
            setVelocity(Vector(1, 0));
            return 1;
        case Key::Q:
            GameManager::getInstance().setGameOver(true);
            return 1;
        default:
            return 0;
        }
    }

    int stepLimit;
    bool bumpedThisStep = false;
    bool bumpedLastStep = false;
};

int main(int argc, char* argv[])
{
    const int stepLimit = argc > 1 ? std::atoi(argv[1]) : 0;
    GameManager::getInstance().startUp();
    // The window opens at start-up, when there is a display to open it on
    if (stepLimit <= 0 && DisplayManager::getInstance().getWindow() == nullptr)
    {
        std::fprintf(stderr, "hello: no display to open a window on; run it on a desktop, or as \"hello 100\"\n");
        GameManager::getInstance().shutDown();
        return 1;
    }
    ResourceManager& resources = ResourceManager::getInstance();
    resources.loadSprite("sprites/hero-spr.txt", "hero");
    resources.loadSprite("sprites/wall-spr.txt", "wall");
    resources.loadSound("sounds/bump.wav", "bump");

    new Hero(stepLimit);
    Object* wall = new Object;
    wall->setSprite("wall");
    wall->setPosition(Vector(50, 8));

    GameManager& game = GameManager::getInstance();
    if (stepLimit > 0)
    {
        // Headless: step event, input and update, without drawing or waiting
        while (!game.getGameOver())
            game.stepWorld();
    }
    else
    {
        game.run();
    }
    game.shutDown();
    return 0;
}
