#include "Clock.h"

#include "systemClock.h"

namespace
{
constexpr std::int64_t MICROSECONDS_PER_HOUR = 3600000000LL;
} // namespace

Clock::Clock()
{
    previous.hour = now().hour;
}

Clock::Reading Clock::now()
{
    const UtcReading system = readUtcClock();
    Reading reading;
    reading.hour = system.hour;
    reading.microseconds = system.microseconds;
    return reading;
}

std::int64_t Clock::between(Reading earlier, Reading later)
{
    // The reading within the hour starts again from 0 each hour: the hours passed make up the difference
    const std::int64_t elapsed =
        (later.hour - earlier.hour) * MICROSECONDS_PER_HOUR + (later.microseconds - earlier.microseconds);
    return elapsed < 0 ? -1 : elapsed;
}

std::int64_t Clock::delta()
{
    const Reading current = now();
    const std::int64_t elapsed = between(previous, current);
    previous = current;
    return elapsed;
}

std::int64_t Clock::split() const
{
    return between(previous, now());
}
