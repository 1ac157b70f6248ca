/*
 * Tags a button event with its type string; it carries nothing else.
 */
#include "EventButton.h"

#include "eventTypes.h"

EventButton::EventButton()
{
    setType(BUTTON_EVENT);
}
