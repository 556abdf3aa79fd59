#pragma once
// What a tween moves: reads its start value, writes values in between and the exact target.

#include "platform/math.h"

#include <functional>

namespace platform {

class TweenBody {
public:
    virtual ~TweenBody() = default;
    virtual void Begin() = 0;
    virtual void Apply(float eased) = 0;
    virtual void Finish() = 0;
};

// Eases overshoot (out-back goes past 1), so these lerps do not clamp.
inline float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
template <glm::length_t N>
glm::vec<N, float> LerpUnclamped(const glm::vec<N, float>& a, const glm::vec<N, float>& b, float t) {
    return a + (b - a) * t;
}
inline Color LerpUnclamped(const Color& a, const Color& b, float t) {
    return {LerpUnclamped(a.r, b.r, t), LerpUnclamped(a.g, b.g, t), LerpUnclamped(a.b, b.b, t),
            LerpUnclamped(a.a, b.a, t)};
}

template <class T>
class ValueTween final : public TweenBody {
public:
    ValueTween(std::function<T()> getter, std::function<void(const T&)> setter, T target)
        : getter_(std::move(getter)), setter_(std::move(setter)), from_(target), to_(target) {}
    void Begin() override { from_ = getter_(); }
    void Apply(float eased) override { setter_(LerpUnclamped(from_, to_, eased)); }
    void Finish() override { setter_(to_); }

private:
    std::function<T()> getter_;
    std::function<void(const T&)> setter_;
    T from_;
    T to_;
};

}  // namespace platform
