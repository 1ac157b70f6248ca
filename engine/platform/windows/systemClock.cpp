#include "systemClock.h"

#include <windows.h>

std::int64_t utcHourMicroseconds()
{
    SYSTEMTIME now{};
    GetSystemTime(&now);
    return std::int64_t{now.wMinute} * 60000000 + std::int64_t{now.wSecond} * 1000000 +
           std::int64_t{now.wMilliseconds} * 1000;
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
