#pragma once
// A small seeded generator (splitmix64), the same numbers on every platform
// and library, so that one command always makes the same network.
#include <cstddef>
#include <cstdint>
#include <utility>

class TRandom {
public:
    explicit TRandom(uint64_t seed) : FState(seed) {}
    // A generator for one item of a stream, independent of the others.
    TRandom(uint64_t seed, uint64_t item) : FState(seed ^ (item * 0xD1B54A32D192ED03ull)) { next(); }

    uint64_t next()
    {
        uint64_t z = (FState += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // In [low, high).
    float uniform(float low, float high) { return low + (high - low) * static_cast<float>(next() >> 40) * 0x1.0p-24f; }
    // In [0, n).
    uint64_t below(uint64_t n) { return next() % n; }

private:
    uint64_t FState;
};

// Puts the items in a random order (Fisher-Yates from the back), taking one
// number from the stream for each item but the first: the same order on
// every platform for the same stream.
template <typename TItems>
void shuffle(TItems& items, TRandom& random)
{
    for (std::size_t i = items.size(); i > 1; --i) std::swap(items[i - 1], items[random.below(i)]);
}
