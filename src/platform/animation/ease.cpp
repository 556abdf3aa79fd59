/*
 * Evaluates the easing curves in one stateless function, which first brings progress into 0..1 so
 * the formulas need no range checks.
 */
#include "platform/animation/ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {

float ApplyEase(Ease ease, float t) {
    // NaN is tested separately because clamp would let it through.
    t = std::isnan(t) ? 0.0f : std::clamp(t, 0.0f, 1.0f);
    constexpr float kHalfPi = std::numbers::pi_v<float> / 2;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1 - std::cos(t * kHalfPi);
        case Ease::OutSine:
            return std::sin(t * kHalfPi);
        case Ease::InOutSine:
            return (1 - std::cos(t * std::numbers::pi_v<float>)) / 2;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1 - (1 - t) * (1 - t);
        case Ease::InOutQuad:
            // The halves meet at t = 0.5, where both formulas give 0.5.
            return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
        case Ease::OutBack: {
            // u runs from -1 to 0, so the result starts at 1 - 2.70158 + 1.70158 = 0.
            const float u = t - 1;
            return 1 + (kBackOvershoot + 1) * u * u * u + kBackOvershoot * u * u;
        }
    }
    return t;
}

}  // namespace platform
