#pragma once

#include <cstdint>

/// Measures microseconds between readings of the system clock (UTC hour, minute, second, millisecond).
class Clock
{
public:
    /// One reading: the UTC hour it falls in and the microseconds since that hour began.
    struct Reading
    {
        std::int64_t hour = 0;         ///< whole hours since 1970-01-01 00:00 UTC
        std::int64_t microseconds = 0; ///< since the start of that hour, 0 to 3,599,999,000
    };

    /// Counts from the start of the current UTC hour: the first delta() is the time since then.
    Clock();

    /// Microseconds since the previous delta() (or since the start of the hour the clock was made
    /// in), and restarts; -1 when the system clock went back.
    std::int64_t delta();
    /// Microseconds since the previous delta(), without restarting; -1 when the system clock went back.
    std::int64_t split() const;

    /// The system clock now, at millisecond resolution.
    static Reading now();
    /// Microseconds from `earlier` to `later`, also across the end of an hour; -1 when `later`
    /// comes before `earlier`.
    static std::int64_t between(Reading earlier, Reading later);

private:
    Reading previous;
};
