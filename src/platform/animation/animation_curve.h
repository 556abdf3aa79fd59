#pragma once
// A value over time given by keyframes, joined by cubic Hermite segments that follow each key's
// tangents. Before the first key and after the last the curve holds their values. An infinite
// tangent makes a step: the segment holds its first key's value until the next key.

#include <cstddef>
#include <vector>

namespace platform {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;   // slope (value per second) arriving at the key
    float outTangent = 0;  // slope leaving it
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys in any order; they are kept sorted by time.
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // From (t0, v0) to (t1, v1), starting and ending with zero slope.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    static AnimationCurve Constant(float value);

    // 0 for a curve without keys.
    float Evaluate(float t) const;

    // Keeps the keys sorted; a key at the same time as an existing one goes after it.
    void AddKey(const Keyframe& key);
    const std::vector<Keyframe>& keys() const { return keys_; }
    std::size_t size() const { return keys_.size(); }

private:
    std::vector<Keyframe> keys_;
};

}  // namespace platform
