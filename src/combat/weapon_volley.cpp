/*
 * Turns a weapon pose and shot counts into the start position and facing of the blades, keeping no
 * state between calls. Counts pass through Clamped, so a zero or negative one yields an empty
 * list. The volley functions centre their rows alike: step × i minus half a step × (n − 1).
 */
#include "combat/weapon_volley.h"

#include "platform/numbers/saturating.h"
#include "platform/time/time.h"

#include <algorithm>
#include <cstdint>

namespace kaltor {

using platform::Quat;
using platform::Vec3;

namespace {

// A volley never needs more blades than this; counts from a broken sheet stop here instead of
// filling memory.
constexpr int kMostBlades = 256;

int Clamped(int count) {
    return std::clamp(count, 0, kMostBlades);
}

Vec3 Up(const WeaponPose& p) {
    return platform::Up(p.rotation);
}
Vec3 Forward(const WeaponPose& p) {
    return platform::Forward(p.rotation);
}
Vec3 Right(const WeaponPose& p) {
    return platform::Right(p.rotation);
}

}  // namespace

float RowAhead(float distanceAdd, int doubleShoot) {
    return distanceAdd + (doubleShoot <= 0 ? 1.0f : 0.5f);
}

std::vector<BladeLaunch> RowVolley(const WeaponPose& pose, int count, float height, float ahead,
                                   float spreadDegrees) {
    std::vector<BladeLaunch> out;
    const int n = Clamped(count);
    const float yaw0 = platform::YawDegrees(pose.rotation);
    for (int i = 0; i < n; ++i) {
        const float fi = static_cast<float>(i);
        const float fn = static_cast<float>(n - 1);
        BladeLaunch b;
        // Three blades sit at 0.6 × i − 0.6 sideways, that is −0.6, 0 and 0.6; a single blade
        // stays in the middle.
        b.position =
            pose.position + Up(pose) * height + Forward(pose) * ahead + Right(pose) * (0.6f * fi - 0.3f * fn);
        // Rebuilt from the yaw alone, so a tilted pose shifts the start points but does not tilt
        // the blades. Three blades at 10 degrees face yaw0 − 10, yaw0 and yaw0 + 10.
        b.rotation = platform::YawRotation(yaw0 + spreadDegrees * fi - spreadDegrees * fn / 2);
        out.push_back(b);
    }
    return out;
}

std::vector<BladeLaunch> SideVolley(const WeaponPose& pose, int pairs, float height) {
    std::vector<BladeLaunch> out;
    // The limit counts pairs, so up to 512 blades can come back.
    const int n = Clamped(pairs);
    for (int i = 0; i < n; ++i) {
        for (float yaw : {90.0f, -90.0f}) {
            const Quat turn = platform::YawRotation(yaw);
            const Vec3 direction = turn * Forward(pose);
            BladeLaunch b;
            b.position = pose.position + direction * 1.2f +
                         Forward(pose) * (0.86f * static_cast<float>(i) - 0.43f * static_cast<float>(n - 1)) +
                         Up(pose) * height;
            // With the turn on the left it applies after the pose's own rotation, about the outer
            // vertical axis and not the weapon's.
            b.rotation = turn * pose.rotation;
            out.push_back(b);
        }
    }
    return out;
}

std::vector<BladeLaunch> BackVolley(const WeaponPose& pose, int count, float height) {
    std::vector<BladeLaunch> out;
    const int n = Clamped(count);
    const Quat turn = platform::YawRotation(180);
    for (int i = 0; i < n; ++i) {
        BladeLaunch b;
        b.position = pose.position - Forward(pose) * 2.0f +
                     Right(pose) * (0.86f * static_cast<float>(i) - 0.43f * static_cast<float>(n - 1)) +
                     Up(pose) * height;
        b.rotation = turn * pose.rotation;
        out.push_back(b);
    }
    return out;
}

std::vector<float> CycleLaunchDistances(int count, float distanceAdd) {
    std::vector<float> out;
    const int n = Clamped(count);
    float distance = (count <= 0 ? 1.5f : 1.0f) + distanceAdd;
    for (int i = 0; i < n; ++i) {
        // Three blades with `distanceAdd` 0 get 1.2, 1.4 and 1.6.
        distance += 0.2f;
        out.push_back(distance);
    }
    return out;
}

int OrbitingBladeCount(int perRow, int doubleShoot, int angleShoot) {
    // Summed in 64 bits, where int inputs cannot overflow, then saturated before clamping; a plain
    // narrowing could wrap a huge total. 2 per row, 1 double and 1 angle shot give 2 × 2 + 2 = 6.
    const int64_t total = static_cast<int64_t>(perRow) * (static_cast<int64_t>(doubleShoot) + 1) +
                          static_cast<int64_t>(angleShoot) * 2;
    return Clamped(platform::SaturateToInt(total));
}

}  // namespace kaltor
