#pragma once

#include "Object.h"

/// The red "+" aim marker: stays at the world position of the pointer's last move.
class Reticle : public Object
{
public:
    Reticle();

    /// Follows pointer moves (1); other events change nothing.
    int eventHandler(const Event* event) override;
    /// Draws a red "+" at its world position; the display's result.
    int draw() override;
};
