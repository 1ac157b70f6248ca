#include "Clock.h"

#include <sys/time.h>
#include <time.h>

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
    timeval current{};
    gettimeofday(&current, nullptr);
    tm utc{};
    gmtime_r(&current.tv_sec, &utc);
    const std::int64_t millisecond = current.tv_usec / 1000;
    Reading reading;
    // The hour from the seconds' count, the rest from the calendar time as the loop always read it
    reading.hour = static_cast<std::int64_t>(current.tv_sec) / 3600;
    reading.microseconds =
        std::int64_t{utc.tm_min} * 60000000 + std::int64_t{utc.tm_sec} * 1000000 + millisecond * 1000;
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
