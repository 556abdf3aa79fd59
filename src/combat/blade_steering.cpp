/*
 * Turns and moves transforms while keeping values that are not finite out of them. Both look
 * rotations and the two turning functions go through SafeLookRotation, which falls back to a given
 * rotation. Callers usually turn first and then call Advance, which follows the new facing.
 */
#include "combat/blade_steering.h"

#include <cmath>

namespace kaltor {

using platform::Quat;
using platform::Vec3;

namespace {
bool Finite(const Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
}  // namespace

Quat SafeLookRotation(const Vec3& dir, const Quat& fallback) {
    if (!Finite(dir)) return fallback;
    return platform::LookRotation(dir, fallback);
}

Quat FlatLookRotation(const Vec3& dir, const Quat& fallback) {
    return SafeLookRotation(Vec3(dir.x, 0.0f, dir.z), fallback);
}

Vec3 DirectionOr(const Vec3& v, const Vec3& fallback) {
    if (!Finite(v)) return fallback;
    const float length = glm::length(v);
    // Below this length the division would magnify rounding noise into an arbitrary direction.
    return length > 1e-6f ? v / length : fallback;
}

void FacePoint(platform::Transform& t, const Vec3& point) {
    const Quat now = t.rotation();
    t.SetRotation(SafeLookRotation(point - t.position(), now));
}

void SteerTowards(platform::Transform& t, const Vec3& point, float factor) {
    const Quat now = t.rotation();
    const Quat goal = SafeLookRotation(point - t.position(), now);
    // A factor that is not a number (a distance of 0 divided into it) turns all the way.
    t.SetRotation(platform::Slerp(now, goal, std::isnan(factor) ? 1.0f : factor));
}

void Advance(platform::Transform& t, float distance) {
    t.SetPosition(t.position() + t.forward() * distance);
}

void MoveToward(platform::Transform& t, const Vec3& point, float maxDelta) {
    // A point that is not finite leaves the mover where it is.
    if (!Finite(point)) return;
    t.SetPosition(platform::MoveTowards(t.position(), point, maxDelta));
}

float PingPong(float t, float length) {
    // Written as a negation so that a length that is not a number also gives 0.
    if (!(length > 0) || !std::isfinite(t)) return 0;
    const float cycle = 2 * length;
    float m = std::fmod(t, cycle);
    // fmod keeps the sign of t. With length 2 and t -1, m becomes 3 and the result is 2 - |3 - 2|
    // = 1, the same as for t 1.
    if (m < 0) m += cycle;
    return length - std::fabs(m - length);
}

}  // namespace kaltor
