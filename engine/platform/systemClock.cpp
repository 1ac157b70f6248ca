/*
 * Reads the clock in UTC as whole hours plus microseconds within the hour, and sleeps the calling
 * thread; the fine-timer pair does nothing here.
 */
#include "systemClock.h"

#include <chrono>
#include <sys/time.h>
#include <thread>
#include <time.h>

UtcReading readUtcClock()
{
    timeval now{};
    gettimeofday(&now, nullptr);
    tm utc{};
    gmtime_r(&now.tv_sec, &utc);
    // Microseconds are cut to whole milliseconds, so 123456 gives 123, and readings step by one
    // millisecond.
    const std::int64_t millisecond = now.tv_usec / 1000;
    UtcReading reading;
    // The hour from the seconds' count, the rest from the calendar time
    reading.hour = static_cast<std::int64_t>(now.tv_sec) / 3600;
    reading.microseconds =
        std::int64_t{utc.tm_min} * 60000000 + std::int64_t{utc.tm_sec} * 1000000 + millisecond * 1000;
    return reading;
}

void sleepMilliseconds(int milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

void beginFineTimer() {}

void endFineTimer() {}
