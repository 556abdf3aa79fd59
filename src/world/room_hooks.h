#pragma once
// What rooms, doors and the map call that lives in parts of the game not written yet: the toast
// line and its coin flight, the free-coin offer of the home screen and the character roster. Each
// hook is filled by its owner when that part exists; an empty hook is skipped, so a door works (and
// pays, and opens) with no screen attached, and the map stays whole while the roster is missing.

#include <functional>
#include <string_view>

namespace platform {
class Transform;
}

namespace kaltor {

struct RoomHooks {
    // The one short-message line of the game.
    std::function<void(std::string_view text)> showToast;
    // Coins flying from a point in the world (a door's barrier) to the coin counter.
    std::function<void(platform::Transform& anchor)> showCoin;
    // The home screen's offer of free coins, after a door found the hero short of coins.
    std::function<void()> offerFreeCoins;
    // Whether the character of that name has been unlocked.
    std::function<bool(std::string_view character)> isCharacterUnlocked;
};

// The hooks of the running game; tests set and clear them.
inline RoomHooks& roomHooks() {
    static RoomHooks hooks;
    return hooks;
}

}  // namespace kaltor
