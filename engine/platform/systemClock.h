#pragma once

#include <cstdint>

/// One reading of the system clock in UTC, at a resolution of one millisecond.
struct UtcReading
{
    std::int64_t hour = 0;         ///< whole hours since 1970-01-01 00:00 UTC
    std::int64_t microseconds = 0; ///< since the start of that hour (its minute, second and millisecond)
};

/// The system clock now.
UtcReading readUtcClock();

/// Suspends the calling thread for that many milliseconds.
void sleepMilliseconds(int milliseconds);

/// Asks the system for a timer period of one millisecond, so that short sleeps last what they ask,
/// until endFineTimer(). Where sleeps are that fine already, nothing.
void beginFineTimer();
/// Gives the timer period asked for by beginFineTimer() back.
void endFineTimer();
