#pragma once

#include "Event.h"

/// Sent to an object whose move took its box wholly outside the world boundary.
class EventOut : public Event
{
public:
    EventOut();
};
