#include "platform/random/seeded_random.h"

#include <limits>

namespace platform {

namespace {
// Keeps SeededRandom's streams apart from RandomSource's for the same seed.
constexpr std::uint64_t kStreamMark = 0x5EEDED5EEDED0000ull;
}  // namespace

SeededRandom::SeededRandom(int seed) {
    generator_.Seed(kStreamMark ^ static_cast<std::uint32_t>(seed));
}

int SeededRandom::Next() {
    return static_cast<int>(generator_.Below(std::numeric_limits<int>::max()));
}

int SeededRandom::Next(int maxExclusive) {
    return Next(0, maxExclusive);
}

int SeededRandom::Next(int min, int maxExclusive) {
    if (maxExclusive <= min) {
        generator_.Next();  // like RandomSource: an empty range still takes its draw
        return min;
    }
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - min);
    return static_cast<int>(static_cast<std::int64_t>(min) + generator_.Below(span));
}

double SeededRandom::NextDouble() {
    const std::uint64_t high = generator_.Next() >> 5;  // 27 bits
    const std::uint64_t low = generator_.Next() >> 6;   // 26 bits
    return static_cast<double>((high << 26) | low) * 0x1p-53;
}

}  // namespace platform
