#pragma once

#include "Enemy.h"

/// A small enemy at a random cell that homes in on the hero and ignores every collision.
class Gnat : public Enemy
{
public:
    Gnat();

    /// Steers on step events (0, or -1 when there is no hero); everything else is ignored (0).
    int eventHandler(const Event* event) override;
    /// Draws its sprite as any object does.
    int draw() override;
};
