#include "Random.h"

Random::Random(std::uint64_t startSeed)
{
    setSeed(startSeed);
}

void Random::setSeed(std::uint64_t newSeed)
{
    seed = newSeed;
    state = newSeed;
}

std::uint32_t Random::next()
{
    // SplitMix64 (Steele, Lea and Flood, "Fast splittable pseudorandom number generators", 2014):
    // the same numbers wherever it runs, unlike the standard library's distributions
    state += 0x9E3779B97F4A7C15ULL;
    std::uint64_t z = state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    z ^= z >> 31;
    return static_cast<std::uint32_t>(z >> 32);
}

int Random::between(int low, int high)
{
    if (high <= low)
        return low;
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(high) - low) + 1;
    // Draws past the last whole multiple of the span are drawn again, so every value is as likely
    const std::uint64_t range = std::uint64_t{1} << 32;
    const std::uint64_t limit = range - range % span;
    std::uint64_t draw = next();
    while (draw >= limit)
        draw = next();
    return static_cast<int>(static_cast<std::int64_t>(low) + static_cast<std::int64_t>(draw % span));
}
