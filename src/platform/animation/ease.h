#pragma once
// Easing functions for tweens: each maps progress 0..1 to eased progress, 0 to 0 and 1 to 1.

namespace platform {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    OutBack,  // overshoots the target by about 10% and settles back
};

// The usual overshoot of the back ease.
inline constexpr float kBackOvershoot = 1.70158f;

float ApplyEase(Ease ease, float t);

}  // namespace platform
