#pragma once

#include "EventKeyboard.h"
#include "InputRecord.h"
#include "InputSource.h"

#include <functional>
#include <vector>

class InputRecordReader;

/// Plays a recording back as the input manager's source, a recorded step per step. The live source
/// (the window) is still read every step: while the recording lasts only the keys let through
/// reach the game from it; once the last recorded step has been handed out, the live input comes
/// through whole.
class InputReplay : public InputSource
{
public:
    /// Replays `recording`, with `live` read beside it; both must outlive this, and the recording
    /// be read by nothing else.
    InputReplay(InputRecordReader& recording, InputSource& live);

    /// Live keys that still reach the game during the replay (their presses, releases and holds).
    void letThrough(std::vector<Key> keys) { liveKeys = std::move(keys); }
    /// Called once, with the number of steps replayed, as the last recorded step is handed out
    /// (at the first step for an empty recording).
    void setOnEnd(std::function<void(int)> callback) { onEnd = std::move(callback); }
    /// Whether the recording has run out.
    bool hasEnded() const { return ended; }

    /// The next recorded step with the live keys let through, or the live input once it has ended.
    InputRecord gather() override;

private:
    void end();
    bool letsThrough(Key key) const;

    InputRecordReader& recording;
    InputSource& live;
    std::vector<Key> liveKeys;
    std::function<void(int)> onEnd;
    bool ended = false;
};
