#pragma once
// A generator of its own, made from an int seed, for things that must come out the same for the
// same seed whatever else the game draws meanwhile (a generated layout, a shuffled deck).
// Same generator as RandomSource, but the seed is mixed differently, so SeededRandom(5) and
// RandomSource(5) give unrelated streams.

#include <cstdint>

#include "platform/random/xoshiro128.h"

namespace platform {

class SeededRandom {
public:
    explicit SeededRandom(int seed);

    // In [0, 2147483647): non-negative and below INT_MAX.
    int Next();
    // In [0, maxExclusive), or 0 when maxExclusive <= 0.
    int Next(int maxExclusive);
    // In [min, maxExclusive), or min when maxExclusive <= min.
    int Next(int min, int maxExclusive);
    // In [0, 1): 53 random bits, so every double step of 2^-53 is possible and 1 never is.
    double NextDouble();

private:
    random_detail::Xoshiro128 generator_;
};

}  // namespace platform
