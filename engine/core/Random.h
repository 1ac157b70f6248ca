#pragma once

#include <cstdint>

/// A seeded source of random numbers for games that want the same sequence from the same seed on
/// every machine and every run (a replayable round, a test to a known end). Each Random keeps its
/// own sequence; the C library's rand() is not touched.
class Random
{
public:
    /// A sequence that starts from the seed.
    explicit Random(std::uint64_t seed = 0);

    /// Starts the sequence again from the seed.
    void setSeed(std::uint64_t seed);
    /// The seed the sequence started from.
    std::uint64_t getSeed() const { return seed; }
    /// The next 32 random bits.
    std::uint32_t next();
    /// The next whole number from low to high, both included, each as likely; low when high < low.
    int between(int low, int high);

private:
    std::uint64_t seed = 0;
    std::uint64_t state = 0;
};
