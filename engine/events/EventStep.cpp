/*
 * Builds the per-tick event, typed STEP_EVENT so receivers recognise it.
 */
#include "EventStep.h"

#include "eventTypes.h"

EventStep::EventStep(int initStepCount) : stepCount(initStepCount)
{
    setType(STEP_EVENT);
}
