#pragma once

#include "Event.h"

/// The loop's tick, carrying the step number.
class EventStep : public Event
{
public:
    explicit EventStep(int initStepCount);

    int getStepCount() const { return stepCount; }
    void setStepCount(int newStepCount) { stepCount = newStepCount; }

private:
    int stepCount = 0;
};
