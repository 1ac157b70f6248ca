#include "GameDriver.h"

#include "EventStep.h"
#include "ObjectList.h"
#include "ObjectListIterator.h"
#include "Recorder.h"
#include "WorldManager.h"
#include "utility.h"

#include <algorithm>

namespace
{
// The input manager tests held keys in this order: letters, digits 1 to 9 then 0, function
// keys, then the rest; a later Down event overrides an earlier one in the hero's handler
std::vector<Key> pollingOrder()
{
    std::vector<Key> order;
    const auto addRange = [&order](Key first, Key last)
    {
        for (int k = static_cast<int>(first); k <= static_cast<int>(last); ++k)
            order.push_back(static_cast<Key>(k));
    };
    addRange(Key::A, Key::Z);
    addRange(Key::Num1, Key::Num0);
    addRange(Key::F1, Key::F12);
    addRange(Key::Space, Key::Comma);
    addRange(Key::LeftControl, Key::RightShift);
    return order;
}

bool contains(const std::vector<Key>& keys, Key key)
{
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

void deliverKey(Key key, KeyboardAction action)
{
    EventKeyboard event;
    event.setKey(key);
    event.setKeyboardAction(action);
    WorldManager::getInstance().onEvent(&event);
}

void deliverMouse(MouseAction action, MouseButton button, Vector onScreen)
{
    EventMouse event;
    event.setMouseAction(action);
    event.setMouseButton(button);
    event.setMousePosition(viewToWorld(onScreen));
    WorldManager::getInstance().onEvent(&event);
}
} // namespace

void GameDriver::press(Key key)
{
    queued.push_back({true, key, KeyboardAction::Pressed, MouseAction::Moved, MouseButton::Undefined, Vector()});
    if (!contains(heldKeys, key))
        heldKeys.push_back(key);
}

void GameDriver::release(Key key)
{
    queued.push_back({true, key, KeyboardAction::Released, MouseAction::Moved, MouseButton::Undefined, Vector()});
    heldKeys.erase(std::remove(heldKeys.begin(), heldKeys.end(), key), heldKeys.end());
}

void GameDriver::moveMouse(Vector onScreen)
{
    queued.push_back(
        {false, Key::Undefined, KeyboardAction::Pressed, MouseAction::Moved, MouseButton::Undefined, onScreen});
    pointer = onScreen;
}

void GameDriver::click(MouseButton button)
{
    queued.push_back({false, Key::Undefined, KeyboardAction::Pressed, MouseAction::Clicked, button, pointer});
    if (std::find(heldButtons.begin(), heldButtons.end(), button) == heldButtons.end())
        heldButtons.push_back(button);
}

void GameDriver::letGo(MouseButton button)
{
    heldButtons.erase(std::remove(heldButtons.begin(), heldButtons.end(), button), heldButtons.end());
}

void GameDriver::step()
{
    WorldManager& world = WorldManager::getInstance();

    // The step event, with the loop's count: the first one carries 0
    const EventStep tick(stepCount);
    ++stepCount;
    world.onEvent(&tick);

    // The window's queued events, in the order they happened
    const std::vector<Queued> pending = std::move(queued);
    queued.clear();
    for (const Queued& event : pending)
    {
        if (event.isKey)
            deliverKey(event.key, event.keyAction);
        else
            deliverMouse(event.mouseAction, event.button, event.onScreen);
    }

    // Held keys in polling order, then one event for the held buttons (Middle over Right over Left)
    for (Key key : pollingOrder())
        if (contains(heldKeys, key))
            deliverKey(key, KeyboardAction::Down);
    MouseButton held = MouseButton::Undefined;
    for (MouseButton button : {MouseButton::Left, MouseButton::Right, MouseButton::Middle})
        if (std::find(heldButtons.begin(), heldButtons.end(), button) != heldButtons.end())
            held = button;
    if (held != MouseButton::Undefined)
        deliverMouse(MouseAction::Pressed, held, pointer);

    world.update();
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
    step();
}

void GameDriver::walk(Key key, int count)
{
    press(key);
    steps(count);
    release(key);
    step();
}

void GameDriver::swing(int count)
{
    click(MouseButton::Left);
    steps(count);
    letGo(MouseButton::Left);
}

void GameDriver::castAt(Vector where)
{
    moveMouse(worldToView(where));
    click(MouseButton::Right);
    step();
    letGo(MouseButton::Right);
}
