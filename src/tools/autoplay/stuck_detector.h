#pragma once
// Notices a hero that is being steered but gets nowhere (caught on a wall end, a rock or a crowd of
// monsters): while the stick is pushed and the hero has not come 0.5 closer to where he is heading
// for 2 s of game time, he is stuck. The player then steps sideways for a moment and tries again.

#include "platform/math.h"

namespace kaltor::autoplay {

inline constexpr float kStuckSeconds = 2.0f;
inline constexpr float kStuckProgress = 0.5f;
inline constexpr float kSidestepSeconds = 0.6f;

class StuckDetector {
public:
    // One frame: where the hero is, where he is heading, and whether he is being steered at all.
    // True on the frame he is found stuck (then the watch starts again).
    bool Update(const platform::Vec3& hero, const platform::Vec3& heading, bool steering, float dt);
    void Reset();

private:
    float best_ = -1;  // nearest distance to the heading in this watch; -1: no watch
    platform::Vec3 heading_{0.0f};
    float waited_ = 0;
};

// The side step: across `direction` (flat, unit), to the left when `left`.
platform::Vec3 Sidestep(const platform::Vec3& direction, bool left);

}  // namespace kaltor::autoplay
