#include "Clock.h"

#include <chrono>
#include <gtest/gtest.h>
#include <thread>

TEST(Clock, DeltaRestartsAndSplitDoesNot)
{
    Clock clock;
    clock.delta();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const std::int64_t first = clock.split();
    const std::int64_t second = clock.split();
    // Readings have millisecond resolution and fall back to 0 at the top of the hour (-1)
    if (first == -1 || second == -1)
        GTEST_SKIP() << "the hour turned during the test";
    EXPECT_GE(first, 19000);
    EXPECT_GE(second, first) << "split must not restart the measurement";
    EXPECT_EQ(first % 1000, 0);

    const std::int64_t restartedAt = clock.delta();
    EXPECT_GE(restartedAt, second);
    EXPECT_LT(clock.delta(), 20000) << "delta restarts the measurement";
}

TEST(Clock, FirstDeltaCountsFromTheStartOfTheHour)
{
    Clock clock;
    const std::int64_t sinceHour = clock.delta();
    EXPECT_GE(sinceHour, 0);
    EXPECT_LE(sinceHour, 3599999000LL);
}
