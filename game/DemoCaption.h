#pragma once

#include "ViewObject.h"

#include <string>

/// A line under the displays, made only for the demo, saying what the player is doing at each
/// moment that matters of the winning route: the buttons, the door, the boss, the spells from
/// behind the wall, the boss down. Each line stays at least long enough to read.
class DemoCaption : public ViewObject
{
public:
    /// Steps a line stays before a later moment may replace it.
    static constexpr int HOLD_STEPS = 120;

    DemoCaption();

    /// Step and button events move the caption on; 0.
    int eventHandler(const Event* event) override;
    /// The line, framed, near the top of the screen; nothing between moments. Always 0.
    int draw() override;

    /// The line shown now; empty when none.
    const std::string& getLine() const { return line; }

private:
    enum class Moment : int
    {
        Waiting = 0,
        Started,
        FirstButton,
        DoorOpen,
        Striking,
        FromBehindTheWall,
        BossDown,
    };

    void reach(Moment moment);

    Moment moment = Moment::Waiting;
    // A moment reached while the line before it must still stay
    Moment waiting = Moment::Waiting;
    int shownFor = 0;
    int buttons = 0;
    std::string line;
};
