#pragma once

#include "ViewObject.h"

/// The pause: made by the hero on Esc, P or Pause (the window losing the focus), it stops the
/// world, music and effects, shows "PAUSED" with the keys where they leave the hero in sight, and takes
/// every key until Esc or P plays on; Q quits from it.
class PauseScreen : public ViewObject
{
public:
    /// Stops the world and the sound, and becomes the one object the input reaches.
    PauseScreen();

    /// Esc or P pressed: the world and the sound go on and the screen goes; Q quits. 1 for a key,
    /// -1 for every other event.
    int eventHandler(const Event* event) override;
    /// The word and the keys, framed, across the middle of the screen under the displays at the
    /// top, or lower down when the hero stands there. Always 0.
    int draw() override;

    /// The line under "PAUSED".
    static constexpr const char* KEYS_LINE = "Esc or P: play on     Q: quit";
};
