#include "tools/autoplay/stuck_detector.h"

#include "tools/autoplay/flat_geometry.h"

#include <cmath>

namespace kaltor::autoplay {

using platform::Vec3;

void StuckDetector::Reset() {
    best_ = -1;
    waited_ = 0;
}

bool StuckDetector::Update(const Vec3& hero, const Vec3& heading, bool steering, float dt) {
    if (!steering) {
        Reset();
        return false;
    }
    const float d = FlatDistance(hero, heading);
    // A new heading far from the old one (the next waypoint) is progress of its own.
    if (best_ < 0 || FlatDistance(heading, heading_) > kStuckProgress) {
        best_ = d;
        heading_ = heading;
        waited_ = 0;
        return false;
    }
    if (d <= best_ - kStuckProgress) {
        best_ = d;
        waited_ = 0;
        return false;
    }
    waited_ += dt;
    if (waited_ < kStuckSeconds) return false;
    Reset();
    return true;
}

Vec3 Sidestep(const Vec3& direction, bool left) {
    // Left of a direction on the ground (x right, z forward) is (-z, x).
    const Vec3 across(-direction.z, 0, direction.x);
    return left ? across : -across;
}

}  // namespace kaltor::autoplay
