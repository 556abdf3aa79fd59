#pragma once
// Where the blades of one volley start and which way they face, from the weapon's pose and the shot
// counts. Plain functions, so a volley's shape can be checked without a scene.

#include "platform/math.h"

#include <vector>

namespace kaltor {

// The weapon's pose: where it is and which way it faces.
struct WeaponPose {
    platform::Vec3 position{0.0f};
    platform::Quat rotation{platform::kIdentityRotation};
};

struct BladeLaunch {
    platform::Vec3 position{0.0f};
    platform::Quat rotation{platform::kIdentityRotation};
};

// The heavy weapon's row: `count` blades `ahead` in front at `height`, 0.6 apart across the facing,
// fanned `spreadDegrees` apart around the facing's yaw, both centred.
std::vector<BladeLaunch> RowVolley(const WeaponPose& pose, int count, float height, float ahead,
                                   float spreadDegrees);
// How far ahead the heavy row starts: `distanceAdd` + 1, or + 0.5 with double shots.
float RowAhead(float distanceAdd, int doubleShoot);

// Side shots: for each of `pairs`, one blade to the right and one to the left (1.2 out, turned by 90
// degrees), spread along the facing 0.86 apart and centred.
std::vector<BladeLaunch> SideVolley(const WeaponPose& pose, int pairs, float height);
// Back shots: `count` blades 2 behind, turned round, spread across the facing 0.86 apart and centred.
std::vector<BladeLaunch> BackVolley(const WeaponPose& pose, int count, float height);

// The circling weapon's launch distances ahead of the hero, one per blade: starting from 1.5 (1 when
// there are blades) + `distanceAdd` and growing by 0.2 before each launch.
std::vector<float> CycleLaunchDistances(int count, float distanceAdd);

// Orbiting blades of the light weapon: `perRow` × (double shots + 1) + angle shots × 2.
int OrbitingBladeCount(int perRow, int doubleShoot, int angleShoot);

}  // namespace kaltor
