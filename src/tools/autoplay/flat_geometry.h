#pragma once
// Distances on the ground plane: the player reasons about where to walk, so heights never count.

#include "platform/math.h"

namespace kaltor::autoplay {

float FlatDistance(const platform::Vec3& a, const platform::Vec3& b);
// From `p` to the nearest point of the segment from `a` to `b` (a point when they coincide).
float DistanceToSegment(const platform::Vec3& p, const platform::Vec3& a, const platform::Vec3& b);

}  // namespace kaltor::autoplay
