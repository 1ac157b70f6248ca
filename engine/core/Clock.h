#pragma once

#include <cstdint>

/// Measures microseconds between readings of the system clock (UTC minute, second, millisecond).
class Clock
{
public:
    Clock() = default;

    /// Microseconds since the previous delta() (or construction), and restarts; -1 when negative.
    std::int64_t delta();
    /// Microseconds since the previous delta(), without restarting; -1 when negative.
    std::int64_t split() const;

private:
    std::int64_t previous = 0;
};
