#pragma once
// The one generator behind all engine randomness: xoshiro128** (32-bit output, 128-bit state).
// It is small, fast and fully defined by the few lines below, so a seed gives the same numbers
// on every machine and compiler, which replays and tests rely on.

#include <array>
#include <cstdint>

namespace platform::random_detail {

class Xoshiro128 {
public:
    using State = std::array<std::uint32_t, 4>;

    // Spreads a 64-bit seed over the state with SplitMix64, so that nearby seeds give unrelated
    // streams.
    void Seed(std::uint64_t seed) {
        for (int half = 0; half < 2; ++half) {
            seed += 0x9E3779B97F4A7C15ull;
            std::uint64_t z = seed;
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
            z ^= z >> 31;
            s_[half * 2] = static_cast<std::uint32_t>(z);
            s_[half * 2 + 1] = static_cast<std::uint32_t>(z >> 32);
        }
        if (s_ == State{}) s_[0] = 1;  // the all-zero state would only ever produce zeros
    }

    std::uint32_t Next() {
        const std::uint32_t result = Rotl(s_[1] * 5u, 7) * 9u;
        const std::uint32_t t = s_[1] << 9;
        s_[2] ^= s_[0];
        s_[3] ^= s_[1];
        s_[1] ^= s_[2];
        s_[0] ^= s_[3];
        s_[2] ^= t;
        s_[3] = Rotl(s_[3], 11);
        return result;
    }

    // Uniform in [0, span) for span > 0, without the bias of a modulo: the product of a draw and
    // the span is rejected in the few cases that would make some results more likely (Lemire's
    // method), so the number of draws per call is not fixed.
    std::uint32_t Below(std::uint32_t span) {
        std::uint64_t product = static_cast<std::uint64_t>(Next()) * span;
        auto low = static_cast<std::uint32_t>(product);
        if (low < span) {
            const std::uint32_t threshold = (0u - span) % span;
            while (low < threshold) {
                product = static_cast<std::uint64_t>(Next()) * span;
                low = static_cast<std::uint32_t>(product);
            }
        }
        return static_cast<std::uint32_t>(product >> 32);
    }

    const State& state() const { return s_; }
    void SetState(const State& state) { s_ = state == State{} ? State{1, 0, 0, 0} : state; }

private:
    static std::uint32_t Rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

    State s_{1, 0, 0, 0};
};

}  // namespace platform::random_detail
