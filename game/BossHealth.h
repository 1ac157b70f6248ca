#pragma once

#include "ViewObject.h"

#include <string>

/// The boss's health at the bottom of the screen while the boss lives: "BOSS", a bar that
/// shortens as it weakens, and the health left of its whole.
class BossHealth : public ViewObject
{
public:
    /// Cells of the bar at full health.
    static constexpr int BAR_CELLS = 35;

    BossHealth();

    /// The line for the first boss of the world; nothing when there is none. Always 0.
    int draw() override;

    /// The line shown for a boss with this health of that whole.
    static std::string line(int health, int maxHealth);
};
