#include "systemClock.h"

#include <windows.h>

namespace
{
// The system's file times count 100 ns ticks from 1601-01-01 UTC: 369 years, 89 of them leap
// years, before 1970
constexpr std::int64_t TICKS_PER_HOUR = 36000000000LL;
constexpr std::int64_t HOURS_FROM_1601_TO_1970 = (369LL * 365 + 89) * 24;
} // namespace

UtcReading readUtcClock()
{
    SYSTEMTIME now{};
    GetSystemTime(&now);
    UtcReading reading;
    FILETIME ticks{};
    if (SystemTimeToFileTime(&now, &ticks))
    {
        const std::int64_t since1601 =
            static_cast<std::int64_t>((static_cast<std::uint64_t>(ticks.dwHighDateTime) << 32) | ticks.dwLowDateTime);
        reading.hour = since1601 / TICKS_PER_HOUR - HOURS_FROM_1601_TO_1970;
    }
    reading.microseconds = std::int64_t{now.wMinute} * 60000000 + std::int64_t{now.wSecond} * 1000000 +
                           std::int64_t{now.wMilliseconds} * 1000;
    return reading;
}

void sleepMilliseconds(int milliseconds)
{
    Sleep(milliseconds > 0 ? static_cast<DWORD>(milliseconds) : 0);
}

// Windows' default timer period is about 15.6 ms: a 30 ms sleep would last 31 ms or more
void beginFineTimer()
{
    timeBeginPeriod(1);
}

void endFineTimer()
{
    timeEndPeriod(1);
}
