#pragma once
// Vector types and the handful of helpers game logic uses for movement and facing.
// All game arithmetic is float32; nothing here may produce NaN from valid (finite) input.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace platform {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(const Color&, const Color&) = default;
};

inline Color Lerp(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

inline float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
inline Vec3 Lerp(const Vec3& a, const Vec3& b, float t) {
    return a + (b - a) * Clamp01(t);
}

inline float Distance(const Vec3& a, const Vec3& b) {
    return glm::length(b - a);
}

// Unit vector of v, or zero when v has no direction (instead of NaN).
inline Vec3 SafeNormalize(const Vec3& v) {
    float len = glm::length(v);
    return len > 1e-6f ? v / len : Vec3(0.0f);
}

// Moves current toward target by at most maxDelta, never overshooting.
inline Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDelta) {
    Vec3 delta = target - current;
    float dist = glm::length(delta);
    if (dist <= maxDelta || dist < 1e-6f) return target;
    return current + delta / dist * maxDelta;
}

inline const Quat kIdentityRotation{1.0f, 0.0f, 0.0f, 0.0f};

// Rotation whose forward (+Z) looks along dir with +Y up. A zero or vertical direction keeps the
// fallback rotation rather than producing NaN.
Quat LookRotation(const Vec3& dir, const Quat& fallback = kIdentityRotation);

// Rotation of `degrees` about the world Y axis (the game turns on the ground plane).
Quat YawRotation(float degrees);
// Yaw of a rotation in degrees, in [0, 360).
float YawDegrees(const Quat& q);
Quat FromEulerDegrees(const Vec3& euler);
Vec3 ToEulerDegrees(const Quat& q);
// Spherical interpolation with t clamped to [0, 1].
Quat Slerp(const Quat& a, const Quat& b, float t);
// Rotates from `from` toward `to` by at most maxDegrees.
Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees);
float AngleDegrees(const Quat& a, const Quat& b);

inline Vec3 Forward(const Quat& q) {
    return q * Vec3(0, 0, 1);
}
inline Vec3 Right(const Quat& q) {
    return q * Vec3(1, 0, 0);
}
inline Vec3 Up(const Quat& q) {
    return q * Vec3(0, 1, 0);
}

}  // namespace platform
