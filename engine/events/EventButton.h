#pragma once

#include "Event.h"

/// A floor button was pressed.
class EventButton : public Event
{
public:
    EventButton();
};
