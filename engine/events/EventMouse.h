#pragma once

#include "Event.h"
#include "Vector.h"

/// What the mouse did: a button went down, a button is held this step, or the pointer moved.
enum class MouseAction : int
{
    Clicked = 0,
    Pressed = 1,
    Moved = 2,
};

/// The mouse buttons the engine reports; Undefined for none.
enum class MouseButton : int
{
    Undefined = -1,
    Left = 0,
    Right = 1,
    Middle = 2,
};

/// A mouse click, held button or pointer move, with the pointer in world cells.
class EventMouse : public Event
{
public:
    EventMouse();

    /// Clicked, held or moved.
    MouseAction getMouseAction() const { return mouseAction; }
    /// Sets whether a button was clicked or held, or the pointer moved.
    void setMouseAction(MouseAction action) { mouseAction = action; }
    /// The button, Undefined for a move.
    MouseButton getMouseButton() const { return mouseButton; }
    /// Sets the button.
    void setMouseButton(MouseButton button) { mouseButton = button; }
    /// The pointer, in world cells.
    Vector getMousePosition() const { return mousePosition; }
    /// Sets the pointer, in world cells.
    void setMousePosition(Vector where) { mousePosition = where; }

private:
    MouseAction mouseAction = MouseAction::Moved;
    MouseButton mouseButton = MouseButton::Undefined;
    Vector mousePosition;
};
