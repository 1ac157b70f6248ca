#pragma once

#include "Event.h"

/// The loop's tick, carrying the step number.
class EventStep : public Event
{
public:
    /// The event of step initStepCount.
    explicit EventStep(int initStepCount);

    /// The number of the step, from 0.
    int getStepCount() const { return stepCount; }
    /// Sets the number of the step.
    void setStepCount(int newStepCount) { stepCount = newStepCount; }

private:
    int stepCount = 0;
};
