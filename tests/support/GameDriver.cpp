/*
 * Feeds the game scripted input through GameDriver. press, release, moveMouse, click and letGo
 * edit the InputRecord `script`, which holds queued events, held keys and buttons, and the
 * pointer. gather returns a copy of it and empties only the queue, so held state carries over from
 * step to step. step and drawnStep make the driver InputManager's source for a single GameManager
 * step, and tap, walk, swing and castAt combine these. Free helpers look up objects by type
 * through WorldManager and send a Recorder to collide with a target.
 */
#include "GameDriver.h"

#include "GameManager.h"
#include "InputManager.h"
#include "ObjectList.h"
#include "ObjectListIterator.h"
#include "Recorder.h"
#include "WorldManager.h"
#include "utility.h"

#include <algorithm>
#include <functional>

void GameDriver::press(Key key)
{
    script.queueKey(key, KeyboardAction::Pressed);
    // The held list never holds the same key twice.
    if (!script.isHeld(key))
        script.heldKeys.push_back(key);
}

void GameDriver::release(Key key)
{
    script.queueKey(key, KeyboardAction::Released);
    std::vector<Key>& held = script.heldKeys;
    held.erase(std::remove(held.begin(), held.end(), key), held.end());
}

void GameDriver::moveMouse(Vector onScreen)
{
    script.queueMouse(MouseAction::Moved, MouseButton::Undefined, onScreen);
    script.pointer = onScreen;
}

void GameDriver::click(MouseButton button)
{
    script.queueMouse(MouseAction::Clicked, button, script.pointer);
    if (!script.isHeld(button))
        script.heldButtons.push_back(button);
}

// Only drops the button from the held list; no release event is queued.
void GameDriver::letGo(MouseButton button)
{
    std::vector<MouseButton>& held = script.heldButtons;
    held.erase(std::remove(held.begin(), held.end(), button), held.end());
}

InputRecord GameDriver::gather()
{
    // The copy is taken before the queue is cleared, so the returned record keeps this step's
    // events.
    InputRecord input = script;
    script.queued.clear();
    return input;
}

void GameDriver::step()
{
    asSourceFor([] { GameManager::getInstance().stepWorld(); });
}

void GameDriver::drawnStep()
{
    asSourceFor([] { GameManager::getInstance().step(); });
}

void GameDriver::asSourceFor(const std::function<void()>& loopStep)
{
    // This script is the input only for its own step, so no other step reads it
    InputManager& input = InputManager::getInstance();
    input.setSource(this);
    loopStep();
    // Leaving the source unset after the step means no later step reads this script.
    input.setSource(nullptr);
    ++stepCount;
}

void GameDriver::steps(int count)
{
    for (int i = 0; i < count; ++i)
        step();
}

int countOfType(const std::string& type)
{
    return WorldManager::getInstance().objectsOfType(type).getCount();
}

Object* firstOfType(const std::string& type)
{
    const ObjectList matches = WorldManager::getInstance().objectsOfType(type);
    ObjectListIterator it(&matches);
    return it.isDone() ? nullptr : it.currentObject();
}

void sendToucher(const Object* target, const std::string& type)
{
    // One cell wide, it meets the target's edge after one cell of travel
    auto* toucher = new Recorder(type, target->getPosition() + Vector(3, 0));
    toucher->setBox(Box(Vector(-0.5f, -0.5f), 1, 1));
    toucher->setSolidness(Solidness::Passable);
    toucher->setVelocity(Vector(-1, 0));
    toucher->onEvent = [toucher](const Event* event)
    {
        if (event->getType() == COLLISION_EVENT)
            WorldManager::getInstance().markForDelete(toucher);
    };
}

void GameDriver::tap(Key key)
{
    press(key);
    release(key);
    // Press and release are both queued for the same single step.
    step();
}

void GameDriver::walk(Key key, int count)
{
    press(key);
    steps(count);
    release(key);
    // The key is held for `count` steps and let go in one more, `count` + 1 steps in all.
    step();
}

void GameDriver::swing(int count)
{
    click(MouseButton::Left);
    steps(count);
    // No step follows here, so the release shows from the next step onward.
    letGo(MouseButton::Left);
}

void GameDriver::castAt(Vector where)
{
    // Mouse positions are on screen, so the world cell is moved into view coordinates first.
    moveMouse(worldToView(where));
    click(MouseButton::Right);
    step();
    letGo(MouseButton::Right);
}
