#include "Clock.h"

#include <sys/time.h>
#include <time.h>

namespace
{
// Microseconds since the start of the current UTC hour, at millisecond resolution
std::int64_t reading()
{
    timeval now{};
    gettimeofday(&now, nullptr);
    tm utc{};
    gmtime_r(&now.tv_sec, &utc);
    const std::int64_t millisecond = now.tv_usec / 1000;
    return std::int64_t{utc.tm_min} * 60000000 + std::int64_t{utc.tm_sec} * 1000000 + millisecond * 1000;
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
