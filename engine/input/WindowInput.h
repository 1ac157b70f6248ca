#pragma once

#include "InputSource.h"

/// The window's own input as a source: what the input manager reads from its window each step.
/// Sources that pass some live input on (a replay) take it from here.
class WindowInput : public InputSource
{
public:
    /// The window's queued events and held keys and buttons, through the input manager.
    InputRecord gather() override;
};
