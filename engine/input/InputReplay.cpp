#include "InputReplay.h"

#include "InputRecordReader.h"

#include <algorithm>

InputReplay::InputReplay(InputRecordReader& replayed, InputSource& liveSource) : recording(replayed), live(liveSource)
{
}

InputRecord InputReplay::gather()
{
    // The live source is read every step, so the window's queue never fills and its keys are seen
    InputRecord now = live.gather();
    InputRecord step;
    if (!recording.next(step))
    {
        end();
        return now;
    }

    // Only the keys let through come from the live keyboard, after the recorded events; a key held
    // both live and in the recording is held once
    for (const InputRecord::Queued& queued : now.queued)
        if (queued.isKey && letsThrough(queued.key))
            step.queued.push_back(queued);
    for (const Key key : now.heldKeys)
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
