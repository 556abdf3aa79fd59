#pragma once
// Volume and pitch limits shared by the audio source and the audio system.

#include <algorithm>

namespace platform {

inline constexpr float kMinPitch = 0.05f;
inline constexpr float kMaxPitch = 3.0f;

// A volume in [0, 1]; anything that is not a number is silence.
inline float UnitVolume(float v) {
    return v >= 0.0f ? std::min(v, 1.0f) : 0.0f;
}

// Backends cannot play backwards or stand still; a pitch that is not a number plays at 1.
inline float UsablePitch(float p) {
    return p == p ? std::clamp(p, kMinPitch, kMaxPitch) : 1.0f;
}

}  // namespace platform
