#pragma once

#include <cstdint>

/// Microseconds since the start of the current hour of the system clock in UTC (minute, second and
/// millisecond), at a resolution of one millisecond.
std::int64_t utcHourMicroseconds();

/// Suspends the calling thread for that many milliseconds.
void sleepMilliseconds(int milliseconds);

/// Asks the system for a timer period of one millisecond, so that short sleeps last what they ask,
/// until endFineTimer(). Where sleeps are that fine already, nothing.
void beginFineTimer();
/// Gives the timer period asked for by beginFineTimer() back.
void endFineTimer();
