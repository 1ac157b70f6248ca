/*
 * Tags a mouse event; it reads as a move with no button until set.
 */
#include "EventMouse.h"

#include "eventTypes.h"

EventMouse::EventMouse()
{
    setType(MOUSE_EVENT);
}
