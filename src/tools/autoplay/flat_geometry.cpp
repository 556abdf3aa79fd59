/*
 * Measures on x and z only; DistanceToSegment finds the segment's nearest point and leaves the
 * measuring to FlatDistance.
 */
#include "tools/autoplay/flat_geometry.h"

#include <algorithm>
#include <cmath>

namespace kaltor::autoplay {

using platform::Vec3;

float FlatDistance(const Vec3& a, const Vec3& b) {
    const float dx = a.x - b.x;
    const float dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

float DistanceToSegment(const Vec3& p, const Vec3& a, const Vec3& b) {
    const Vec3 ab(b.x - a.x, 0, b.z - a.z);
    const float len2 = ab.x * ab.x + ab.z * ab.z;
    // Share of the way from a to b, clamped so points past an end measure to that end. A near-zero
    // length would spoil the division, so a is used.
    const float t =
        len2 > 1e-6f ? std::clamp(((p.x - a.x) * ab.x + (p.z - a.z) * ab.z) / len2, 0.0f, 1.0f) : 0.0f;
    return FlatDistance(p, a + ab * t);
}

}  // namespace kaltor::autoplay
