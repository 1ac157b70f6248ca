#pragma once

#include "InputSource.h"

class Snake;

/// A player for runs without a window: it presses the keys a person would, through the engine's
/// own input delivery. It steers the head towards the food without running into the wall or the
/// body when it can help it, pauses once for a while, and starts a new round when one ends.
class Autopilot : public InputSource
{
public:
    explicit Autopilot(const Snake& player) : snake(player) {}

    /// This step's key presses.
    InputRecord gather() override;

private:
    const Snake& snake;
    int step = 0;
};
