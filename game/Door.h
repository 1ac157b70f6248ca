#pragma once

#include "Object.h"

/// Bars the boss room: spawns a gnat every 101 steps and opens on the second button press.
class Door : public Object
{
public:
    Door();

    /// Step and button rules. Always 0.
    int eventHandler(const Event* event) override;

private:
    int pressCount = 0;
    int spawnTimer = 0;
};
