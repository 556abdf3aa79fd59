#pragma once
// The engine's random numbers. All engine randomness comes from one RandomSource that is handed to
// whoever needs it (never a global, never seeded from the clock inside), so a run is reproduced by
// its seed and a test can script the outcomes it wants. See docs/runtime-data.md.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <span>

#include "platform/random/xoshiro128.h"

namespace platform {

class RandomSource {
public:
    using State = random_detail::Xoshiro128::State;

    explicit RandomSource(int seed) { InitState(seed); }

    // Restarts the generator; the same seed gives the same numbers. Scripted values stay queued.
    void InitState(int seed);

    // Each call takes one value: the next scripted one when there is one (the generator is then
    // left untouched), otherwise one draw from the generator (Range(int) rarely needs a second to
    // stay unbiased). Degenerate ranges take their value too, so they do not shift later ones.

    // In [0, 1], both ends included.
    float Value();
    // In [min, max], both ends included; the ends may come in either order. Meant for finite ends;
    // a NaN end gives NaN.
    float Range(float min, float max);
    // In [min, max), or min when max <= min.
    int Range(int min, int max);

    // Queues results for the next calls, so a test can force an outcome: floats are returned by
    // Value and Range(float), ints by Range(int). A queued value outside the range asked for is
    // clamped into it, so code under test can still rely on its range.
    void Script(std::initializer_list<float> values) { ScriptFloats(values); }
    void Script(std::initializer_list<int> values) { ScriptInts(values); }
    void ScriptFloats(std::span<const float> values);
    void ScriptInts(std::span<const int> values);
    std::size_t ScriptedFloatsLeft() const { return floats_.size(); }
    std::size_t ScriptedIntsLeft() const { return ints_.size(); }
    void ClearScript();

    // The generator's position, to save with a replay and resume from.
    State state() const { return generator_.state(); }
    void SetState(const State& state) { generator_.SetState(state); }

    // The float in [0, 1] that Value() makes of a 32-bit draw: its top 24 bits over 2^24 - 1, so
    // that 0 and 1 are both reachable and every step is the same size.
    static float UnitFromBits(std::uint32_t bits);

private:
    random_detail::Xoshiro128 generator_;
    std::deque<float> floats_;
    std::deque<int> ints_;
};

}  // namespace platform
