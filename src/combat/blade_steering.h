#pragma once
// Facing and moving for things that fly at a point: blades, the floating weapon and the hero's turn.
// A point at the mover's own position (a blade arriving exactly, a target standing inside the hero)
// has no direction; these keep the current facing then instead of turning to NaN, which would
// otherwise spread into the position and every collider query after it.

#include "platform/math.h"
#include "platform/scene/transform.h"

namespace kaltor {

// Rotation looking along `dir`, or `fallback` when `dir` has no usable direction (zero, not finite).
platform::Quat SafeLookRotation(const platform::Vec3& dir, const platform::Quat& fallback);
// The same on the ground plane: the height of `dir` is dropped first.
platform::Quat FlatLookRotation(const platform::Vec3& dir, const platform::Quat& fallback);
// Unit vector of `v`, or `fallback` when `v` has no usable direction.
platform::Vec3 DirectionOr(const platform::Vec3& v, const platform::Vec3& fallback);

// Turns to look at `point`; a point at the transform's own position leaves the rotation alone.
void FacePoint(platform::Transform& t, const platform::Vec3& point);
// Turns toward `point` by spherical interpolation with factor `t` (clamped to 0..1).
void SteerTowards(platform::Transform& t, const platform::Vec3& point, float factor);
// Moves `distance` along the facing.
void Advance(platform::Transform& t, float distance);
// Moves toward `point` by at most `maxDelta`, never past it.
void MoveToward(platform::Transform& t, const platform::Vec3& point, float maxDelta);

// Goes from 0 up to `length` and back as `t` grows: the bob of floating things. A length of 0 or
// less gives 0.
float PingPong(float t, float length);

}  // namespace kaltor
