#pragma once
// Where the built-in player should walk for what a character gives: an offline earner whose payout is
// worth the walk, the talent sage while the stones cover a draw, the gift keeper while a free spin
// waits. A character is reached by walking
// into it, and it answers only the walk in (not standing on), so once reached it is left alone for a
// while: the hero goes back to the fight and comes again later.

#include <optional>
#include <vector>

#include "platform/math.h"
#include "story/task_msg.h"
#include "tools/autoplay/brain.h"

namespace kaltor::autoplay {

// What the game shows of the characters worth a walk, in the order they are preferred.
struct ErrandOffer {
    platform::Vec3 at{0.0f};
};

// Game seconds a reached character is left alone.
inline constexpr double kErrandRestSeconds = 120;
// Closer than this, the character counts as reached.
inline constexpr float kErrandReached = 1.2f;
// An offline payout smaller than this is left to grow.
inline constexpr int kLeastOfflineErrand = 300;

class ErrandChooser {
public:
    // The first offer not resting, as an errand in `graph`'s room; none when every one rests.
    std::optional<Errand> Choose(const std::vector<ErrandOffer>& offers, const RoomGraph& graph,
                                 const platform::Vec3& hero, double now);

private:
    struct Rest {
        platform::Vec3 at{0.0f};
        double until = 0;
    };
    bool Resting(const platform::Vec3& at, double now) const;
    std::vector<Rest> resting_;
};

// Whether the task chain's active task is of that kind (and open, not waiting for a level).
bool TaskAsksFor(TaskType type);

// The offers of the running game: offline payouts of at least kLeastOfflineErrand, then the talent
// sage while a draw is affordable, the gift keeper while a free spin waits (or the task asks for a
// spin the coins cover) and the box keeper while
// keys wait (or the task asks for a box and the gems cover the small one), in roster order.
std::vector<ErrandOffer> GameErrandOffers();

}  // namespace kaltor::autoplay
