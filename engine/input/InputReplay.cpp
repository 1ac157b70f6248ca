#include "InputReplay.h"

#include "InputManager.h"
#include "InputRecordReader.h"

#include <algorithm>

InputReplay::InputReplay(InputRecordReader& replayed) : recording(replayed) {}

InputRecord InputReplay::gather()
{
    // The window is read every step, so its queue never fills and its live keys are seen
    InputRecord live = InputManager::getInstance().gatherFromWindow();
    InputRecord step;
    if (!recording.next(step))
    {
        end();
        return live;
    }

    // Only the keys let through come from the live keyboard, after the recorded events
    for (const InputRecord::Queued& queued : live.queued)
        if (queued.isKey && letsThrough(queued.key))
            step.queued.push_back(queued);
    for (const Key key : live.heldKeys)
        if (letsThrough(key) && !step.isHeld(key))
            step.heldKeys.push_back(key);
    if (recording.isDone())
        end();
    return step;
}

void InputReplay::end()
{
    if (ended)
        return;
    ended = true;
    if (onEnd)
        onEnd(recording.getStepsRead());
}

bool InputReplay::letsThrough(Key key) const
{
    return std::find(liveKeys.begin(), liveKeys.end(), key) != liveKeys.end();
}
