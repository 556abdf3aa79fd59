#pragma once
// Near-equality of the engine's vectors and rotations, for values that come out of float arithmetic.

#include "platform/math.h"

#include <gtest/gtest.h>

#include <cmath>

namespace platform::testing {

// Each component on its own, so that a failure names the one that is off.
inline void ExpectNear(Vec2 actual, Vec2 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

inline void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The same rotation: q and -q turn alike, so only the size of their dot product counts.
inline bool SameRotation(const Quat& a, const Quat& b) {
    return std::abs(glm::dot(a, b)) > 1 - 1e-6f;
}

}  // namespace platform::testing
