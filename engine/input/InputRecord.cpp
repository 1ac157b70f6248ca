/*
 * Builds and queries one step's input: queueKey and queueMouse append to the queued events in call
 * order, and each isHeld does a linear search of the held lists.
 */
#include "InputRecord.h"

#include <algorithm>

void InputRecord::queueKey(Key key, KeyboardAction action)
{
    Queued event;
    event.isKey = true;
    event.key = key;
    event.keyboardAction = action;
    queued.push_back(event);
}

void InputRecord::queueMouse(MouseAction action, MouseButton button, Vector onScreen)
{
    Queued event;
    event.isKey = false;
    event.mouseAction = action;
    event.mouseButton = button;
    event.onScreen = onScreen;
    queued.push_back(event);
}

// The reader calls these to refuse a key or button listed twice as held in one step.
bool InputRecord::isHeld(Key key) const
{
    return std::find(heldKeys.begin(), heldKeys.end(), key) != heldKeys.end();
}

bool InputRecord::isHeld(MouseButton button) const
{
    return std::find(heldButtons.begin(), heldButtons.end(), button) != heldButtons.end();
}
