#pragma once
// What the built-in player and the console learn about the offline-earning characters of the scene,
// without reaching into their components.

#include <string>
#include <vector>

#include "story/offline_earning_rules.h"

#include "platform/math.h"

namespace kaltor {

struct OfflineEarnerView {
    OfflieType type = OfflieType::coin;
    int bossID = 0;
    bool unlocked = false;          // the saved flag
    bool earning = false;           // its period runs (past its unlock scene)
    int amount = 0;                 // what a contact would pay now, if more than kLeastOfflinePayout
    int seconds = 0;                // counted time of the period, 0 .. its cap
    platform::Vec3 position{0.0f};  // where it stands: walking into it collects
};

// Every character of the scene, in the order they woke.
std::vector<OfflineEarnerView> OfflineEarners();

// The earning characters whose contact would pay at least `atLeast` now (never less than a contact
// pays at all), in the order they woke: where to walk and what it brings.
std::vector<OfflineEarnerView> OfflinePayoutsWorthWalkingTo(int atLeast = kLeastOfflinePayout + 1);

// The state line's `offline` field, a JSON list in wake order:
// [{"type":"coin","boss":301032,"unlocked":true,"earning":true,"amount":3600,"seconds":3600}]
std::string OfflineEarnersJson();

}  // namespace kaltor
