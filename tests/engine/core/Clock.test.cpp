/*
 * These tests cover Clock, whose readings split time into an hour count and microseconds within
 * that hour, kept to whole milliseconds. delta returns the time since the last delta and restarts
 * the measurement, while split reads it without restarting. between gives the microseconds from
 * one reading to another across any number of hour boundaries, and returns -1 when the later
 * reading comes first.
 */
#include "Clock.h"

#include <chrono>
#include <gtest/gtest.h>
#include <thread>

TEST(Clock, DeltaRestartsAndSplitDoesNot)
{
    Clock clock;
    // This delta restarts the measurement, so the splits below time only the 20 ms sleep.
    clock.delta();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const std::int64_t first = clock.split();
    const std::int64_t second = clock.split();
    // Readings have millisecond resolution; the turn of the hour no longer reads as -1
    EXPECT_GE(first, 19000);
    EXPECT_GE(second, first) << "split must not restart the measurement";
    // Readings have millisecond resolution, so every value is a multiple of 1000 microseconds.
    EXPECT_EQ(first % 1000, 0);

    const std::int64_t restartedAt = clock.delta();
    EXPECT_GE(restartedAt, second);
    // Just after a restart, delta reads far less than the 20 ms slept before.
    EXPECT_LT(clock.delta(), 20000) << "delta restarts the measurement";
}

TEST(Clock, FirstDeltaCountsFromTheStartOfTheHour)
{
    const Clock::Reading before = Clock::now();
    Clock clock;
    const std::int64_t sinceHour = clock.delta();
    const Clock::Reading after = Clock::now();
    // A fresh Clock's first delta counts from the start of the hour.
    EXPECT_GE(sinceHour, before.microseconds);
    // Made and read within one hour, the first delta is at most the reading after it
    if (before.hour == after.hour)
    {
        EXPECT_LE(sinceHour, after.microseconds);
    }
    EXPECT_LE(sinceHour, 2 * 3600000000LL);
}

TEST(Clock, ReadingsLieWithinTheirHour)
{
    const Clock::Reading reading = Clock::now();
    EXPECT_GE(reading.microseconds, 0);
    // 3599999000 is the hour's last millisecond: 3600 s less 1 ms, in microseconds.
    EXPECT_LE(reading.microseconds, 3599999000LL);
    EXPECT_EQ(reading.microseconds % 1000, 0);
    // Some hour after 2020
    EXPECT_GT(reading.hour, 50LL * 365 * 24);
}

TEST(Clock, BetweenCountsTheTimeThatPassedAcrossTheHour)
{
    struct Case
    {
        const char* what;
        Clock::Reading earlier;
        Clock::Reading later;
        std::int64_t elapsed;
    };
    const std::int64_t hour = 490000;
    // For example, 3599990000 in one hour to 20000 in the next is 10000 + 20000 = 30000 µs. Two
    // hours plus 7000 µs gives 7200007000. All three backward cases expect -1.
    const Case cases[] = {
        {"within the hour", {hour, 1000000}, {hour, 1030000}, 30000},
        {"the same millisecond", {hour, 5000}, {hour, 5000}, 0},
        {"10 ms before the hour's end to 20 ms after", {hour, 3599990000LL}, {hour + 1, 20000}, 30000},
        {"the last millisecond to the first", {hour, 3599999000LL}, {hour + 1, 0}, 1000},
        {"two hours and a bit", {hour, 0}, {hour + 2, 7000}, 7200007000LL},
        {"back within the hour", {hour, 30000}, {hour, 10000}, -1},
        {"back across the hour's start", {hour + 1, 10000}, {hour, 3599000000LL}, -1},
        {"back by a whole hour to a later minute", {hour + 1, 0}, {hour, 3000000}, -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Clock::between(c.earlier, c.later), c.elapsed);
    }
}
