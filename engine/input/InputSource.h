#pragma once

#include "InputRecord.h"

/// Where the input manager takes a step's input from when it is not the window: a scripted
/// player in tests and benchmarks, a bot or a replay. The same delivery follows either way.
class InputSource
{
public:
    /// A source is deleted through this base.
    virtual ~InputSource();

    /// This step's input; asked once per step, before delivery.
    virtual InputRecord gather() = 0;
};
