/*
 * Tags a keyboard event; the key stays Undefined and the action Pressed until set.
 */
#include "EventKeyboard.h"

#include "eventTypes.h"

EventKeyboard::EventKeyboard()
{
    setType(KEYBOARD_EVENT);
}
