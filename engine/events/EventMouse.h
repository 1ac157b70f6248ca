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

    MouseAction getMouseAction() const { return mouseAction; }
    void setMouseAction(MouseAction action) { mouseAction = action; }
    MouseButton getMouseButton() const { return mouseButton; }
    void setMouseButton(MouseButton button) { mouseButton = button; }
    Vector getMousePosition() const { return mousePosition; }
    void setMousePosition(Vector where) { mousePosition = where; }

private:
    MouseAction mouseAction = MouseAction::Moved;
    MouseButton mouseButton = MouseButton::Undefined;
    Vector mousePosition;
};
