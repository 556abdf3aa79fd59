/*
 * Keeps keyframes sorted by time and blends between neighbours with cubic Hermite interpolation.
 * The constructor and AddKey both maintain that order, which the binary search in Evaluate relies
 * on.
 */
#include "platform/animation/animation_curve.h"

#include <algorithm>
#include <cmath>

namespace platform {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // From (0, 0) to (2, 10) the slope is 5; equal times would divide by zero, so they get 0.
    float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return AnimationCurve({{t0, v0, 0, slope}, {t1, v1, slope, 0}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

AnimationCurve AnimationCurve::Constant(float value) {
    return AnimationCurve({{0, value, 0, 0}});
}

void AnimationCurve::AddKey(const Keyframe& key) {
    // Inserts after keys of equal time, matching the stable sort in the constructor.
    auto at = std::upper_bound(keys_.begin(), keys_.end(), key.time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    keys_.insert(at, key);
}

float AnimationCurve::Evaluate(float t) const {
    if (keys_.empty()) return 0.0f;
    if (std::isnan(t) || t <= keys_.front().time) return keys_.front().value;
    if (t >= keys_.back().time) return keys_.back().value;
    // The first key after t; keys at equal times make a jump, taken at the later key.
    auto next = std::upper_bound(keys_.begin(), keys_.end(), t,
                                 [](float v, const Keyframe& k) { return v < k.time; });
    // The early returns leave `t` strictly inside the curve, so both neighbours exist and the span
    // is above zero.
    const Keyframe& a = *(next - 1);
    const Keyframe& b = *next;
    // An infinite tangent marks a step: the earlier value holds until the next key.
    if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;
    const float span = b.time - a.time;
    const float s = (t - a.time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1;
    const float h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2;
    const float h11 = s3 - s2;
    // Tangents are per unit of time while `s` runs from 0 to 1, hence the scaling by `span`. An
    // ease from 0 to 1 gives 0.15625 at a quarter of the way.
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

}  // namespace platform
