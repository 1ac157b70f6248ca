/*
 * Tests that Random is reproducible from its seed, matches SplitMix64 on every machine, keeps
 * between within its bounds and leaves the C library's rand sequence untouched.
 */
#include "Random.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <vector>

TEST(Random, TheSameSeedGivesTheSameSequence)
{
    Random first(42);
    Random second(42);
    Random other(43);
    std::vector<std::uint32_t> a, b, c;
    for (int i = 0; i < 100; ++i)
    {
        a.push_back(first.next());
        b.push_back(second.next());
        c.push_back(other.next());
    }
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);

    // Seeding again starts the sequence again
    first.setSeed(42);
    EXPECT_EQ(first.getSeed(), 42u);
    EXPECT_EQ(first.next(), a[0]);
}

TEST(Random, TheSequenceIsTheSameOnEveryMachine)
{
    // SplitMix64's first outputs from seed 0 (their high halves), as published with it
    Random zero(0);
    const std::uint64_t published[] = {0xE220A8397B1DCDAFULL, 0x6E789E6AA1B965F4ULL, 0x06C45D188009454FULL};
    // Only the high 32 bits of each 64-bit output are compared, and next is expected to return
    // exactly those.
    for (std::uint64_t value : published)
        EXPECT_EQ(zero.next(), static_cast<std::uint32_t>(value >> 32));
}

TEST(Random, BetweenStaysInItsRangeAndReachesEveryValue)
{
    const struct
    {
        int low;
        int high;
    } ranges[] = {{0, 0}, {0, 1}, {1, 6}, {-3, 3}, {0, 79}, {-2147483647 - 1, 2147483647}};
    Random random(7);
    for (const auto& range : ranges)
    {
        SCOPED_TRACE(std::to_string(range.low) + " to " + std::to_string(range.high));
        // The span is computed in long long: for the full int range, high - low + 1 is 4294967296,
        // which overflows int.
        const long long span = static_cast<long long>(range.high) - range.low + 1;
        // Only ranges of at most 80 values keep a tally; wider ones are checked for their bounds
        // alone.
        std::vector<int> hits(span <= 80 ? static_cast<std::size_t>(span) : 0, 0);
        for (int i = 0; i < 4000; ++i)
        {
            const int value = random.between(range.low, range.high);
            ASSERT_GE(value, range.low);
            ASSERT_LE(value, range.high);
            if (!hits.empty())
                ++hits[static_cast<std::size_t>(value - range.low)];
        }
        for (std::size_t v = 0; v < hits.size(); ++v)
            EXPECT_GT(hits[v], 0) << "value " << range.low + static_cast<int>(v) << " never came";
    }
    // An empty range gives its low end
    EXPECT_EQ(random.between(5, 2), 5);
}

TEST(Random, TheCLibrarysSequenceIsLeftAlone)
{
    std::srand(9);
    const int expected = std::rand();
    std::srand(9);
    Random random(9);
    for (int i = 0; i < 10; ++i)
        random.between(0, 100);
    // Both srand(9) calls start rand at the same point, so the next rand matches the first one
    // only if Random never draws from it.
    EXPECT_EQ(std::rand(), expected);
}
