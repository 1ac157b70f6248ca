#include "Clock.h"

#include "systemClock.h"

namespace
{
// Microseconds since the start of the current UTC hour, at millisecond resolution
std::int64_t reading()
{
    return utcHourMicroseconds();
}
} // namespace

std::int64_t Clock::delta()
{
    const std::int64_t now = reading();
    const std::int64_t elapsed = now - previous;
    previous = now;
    return elapsed < 0 ? -1 : elapsed;
}

std::int64_t Clock::split() const
{
    const std::int64_t elapsed = reading() - previous;
    return elapsed < 0 ? -1 : elapsed;
}
