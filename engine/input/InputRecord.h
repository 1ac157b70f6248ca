#pragma once

#include "EventKeyboard.h"
#include "EventMouse.h"
#include "Vector.h"

#include <vector>

/// One step's input as plain data, whoever produced it (the window or a script): the queued
/// events in the order they happened, the keys and mouse buttons held at the step, and where the
/// pointer is. Positions are screen cells; each becomes a world cell with the view of the moment
/// its event is delivered.
struct InputRecord
{
    /// One queued event: a key pressed or released, or the pointer moved or a button clicked.
    struct Queued
    {
        /// True for a key event, false for a mouse one.
        bool isKey = true;
        /// The key of a key event.
        Key key = Key::Undefined;
        /// Pressed or Released, for a key event.
        KeyboardAction keyboardAction = KeyboardAction::Pressed;
        /// Clicked or Moved, for a mouse event.
        MouseAction mouseAction = MouseAction::Moved;
        /// The button of a click.
        MouseButton mouseButton = MouseButton::Undefined;
        /// Where the pointer was, in screen cells.
        Vector onScreen;
    };

    /// The queued events, oldest first.
    std::vector<Queued> queued;
    /// Held keys in any order: delivery puts them in the polling order.
    std::vector<Key> heldKeys;
    /// Held buttons in any order: delivery sends one event, for the one that wins.
    std::vector<MouseButton> heldButtons;
    /// Where the pointer is at this step, for the held buttons' event.
    Vector pointer;

    /// Queues a key's Pressed or Released event.
    void queueKey(Key key, KeyboardAction action);
    /// Queues a pointer move or a click at this screen cell.
    void queueMouse(MouseAction action, MouseButton button, Vector onScreen);
    /// Whether the key is held at this step.
    bool isHeld(Key key) const;
    /// Whether the button is held at this step.
    bool isHeld(MouseButton button) const;
};
