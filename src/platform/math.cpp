/*
 * Builds, measures and blends rotations in a space where Y is up and yaw 0 faces +Z. Angles are
 * degrees at the interface and radians inside.
 */
#include "platform/math.h"

#include <glm/gtc/quaternion.hpp>

namespace platform {

namespace {
constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
constexpr float kRadToDeg = 180.0f / 3.14159265358979323846f;
}  // namespace

Quat LookRotation(const Vec3& dir, const Quat& fallback) {
    float len = glm::length(dir);
    // Written as a negation so that a NaN length also takes the fallback.
    if (!(len > 1e-6f)) return fallback;
    Vec3 f = dir / len;
    Vec3 up(0, 1, 0);
    Vec3 r = glm::cross(up, f);
    if (glm::length(r) < 1e-6f) {
        // Looking straight up or down: any yaw will do, keep the fallback's right axis.
        r = SafeNormalize(Right(fallback));
        if (glm::length(r) < 1e-6f) r = Vec3(1, 0, 0);
    } else {
        r = glm::normalize(r);
    }
    Vec3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);
    return glm::normalize(glm::quat_cast(m));
}

Quat YawRotation(float degrees) {
    return glm::angleAxis(degrees * kDegToRad, Vec3(0, 1, 0));
}

float YawDegrees(const Quat& q) {
    Vec3 f = Forward(q);
    // A forward of +X gives 90; -X gives -90, which becomes 270.
    float deg = std::atan2(f.x, f.z) * kRadToDeg;
    if (deg < 0) deg += 360.0f;
    return deg;
}

Quat FromEulerDegrees(const Vec3& euler) {
    // Applied as Z, then X, then Y: the convention of a Y-up scene engine.
    Quat qx = glm::angleAxis(euler.x * kDegToRad, Vec3(1, 0, 0));
    Quat qy = glm::angleAxis(euler.y * kDegToRad, Vec3(0, 1, 0));
    Quat qz = glm::angleAxis(euler.z * kDegToRad, Vec3(0, 0, 1));
    return qy * qx * qz;
}

Vec3 ToEulerDegrees(const Quat& q) {
    // Inverse of FromEulerDegrees (Y * X * Z).
    glm::mat3 m = glm::mat3_cast(q);
    // Indices are column, then row: this is the Y component of the rotated Z axis, which equals
    // -sin(x).
    float sx = -m[2][1];
    // Rounding can push the value just past 1, where asin returns NaN.
    sx = std::clamp(sx, -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Near x = ±90 the Y and Z turns share an axis, so the whole turn goes to y.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    auto wrap = [](float d) { return d < 0 ? d + 360.0f : d; };
    return {wrap(x * kRadToDeg), wrap(y * kRadToDeg), wrap(z * kRadToDeg)};
}

Quat Slerp(const Quat& a, const Quat& b, float t) {
    return glm::normalize(glm::slerp(a, b, Clamp01(t)));
}

float AngleDegrees(const Quat& a, const Quat& b) {
    // q and -q are the same rotation, hence the absolute value.
    float d = std::min(std::abs(glm::dot(a, b)), 1.0f);
    return 2.0f * std::acos(d) * kRadToDeg;
}

Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
    float angle = AngleDegrees(from, to);
    // The small-angle test also keeps the division below away from zero. For rotations 90 degrees
    // apart and a limit of 30, t is 1/3.
    if (angle <= maxDegrees || angle < 1e-4f) return to;
    return Slerp(from, to, maxDegrees / angle);
}

}  // namespace platform
