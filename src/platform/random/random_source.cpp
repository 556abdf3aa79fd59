/*
 * Answers each request from a queue of scripted values, or from the generator when the matching
 * queue is empty. Floats and ints queue separately, so scripting one kind leaves the other random.
 * Both Range overloads take their value before giving up on unusable bounds, which keeps later
 * results in step.
 */
#include "platform/random/random_source.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform {

// The cast keeps a negative seed to 32 bits: -1 becomes 0xFFFFFFFF instead of filling all 64 bits.
void RandomSource::InitState(int seed) {
    generator_.Seed(static_cast<std::uint32_t>(seed));
}

// 24 bits fit a float exactly, so 0xFFFFFFFF becomes 16777215 / 16777215 = 1, and draws below 256
// become 0.
float RandomSource::UnitFromBits(std::uint32_t bits) {
    return static_cast<float>(bits >> 8) / 16777215.0f;
}

float RandomSource::Value() {
    if (!floats_.empty()) {
        float scripted = floats_.front();
        floats_.pop_front();
        // std::clamp would let NaN through, hence the separate test.
        return std::isnan(scripted) ? 0.0f : std::clamp(scripted, 0.0f, 1.0f);
    }
    return UnitFromBits(generator_.Next());
}

float RandomSource::Range(float min, float max) {
    const float lo = std::min(min, max);
    const float hi = std::max(min, max);
    if (!floats_.empty()) {
        float scripted = floats_.front();
        floats_.pop_front();
        if (std::isnan(min) || std::isnan(max)) return std::numeric_limits<float>::quiet_NaN();
        return std::isnan(scripted) ? lo : std::clamp(scripted, lo, hi);
    }
    const float t = UnitFromBits(generator_.Next());
    if (std::isnan(min) || std::isnan(max)) return std::numeric_limits<float>::quiet_NaN();
    // The ends are returned as they are so that both are reached exactly; in between, double keeps
    // max - min from overflowing and the clamp keeps rounding from stepping outside.
    if (t == 0.0f) return min;
    if (t == 1.0f) return max;
    const double r = static_cast<double>(min) + (static_cast<double>(max) - min) * t;
    return std::clamp(static_cast<float>(r), lo, hi);
}

int RandomSource::Range(int min, int max) {
    if (!ints_.empty()) {
        int scripted = ints_.front();
        ints_.pop_front();
        // max - 1 cannot overflow here, since max > min. For Range(0, 3) a scripted 7 gives 2.
        return max <= min ? min : std::clamp(scripted, min, max - 1);
    }
    if (max <= min) {
        generator_.Next();
        return min;
    }
    // Subtracting in 64 bits avoids int overflow: from -2147483648 to 2147483647 the span is
    // 4294967295, which still fits 32 unsigned bits.
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
    return static_cast<int>(static_cast<std::int64_t>(min) + generator_.Below(span));
}

void RandomSource::ScriptFloats(std::span<const float> values) {
    floats_.insert(floats_.end(), values.begin(), values.end());
}

void RandomSource::ScriptInts(std::span<const int> values) {
    ints_.insert(ints_.end(), values.begin(), values.end());
}

void RandomSource::ClearScript() {
    floats_.clear();
    ints_.clear();
}

}  // namespace platform
