#pragma once
// What `state` tells of the play itself: the hero's life and place, the room, the monsters and
// pickups about, the kills since the game started, and what pickups credited since then
// (creditedCoins, creditedGems, creditedExp) beside the stored experience as one total (expTotal),
// so a script can check that the counters rose by exactly what the loot brought. openRooms lists
// the rooms whose price is paid.

#include "console/game_state.h"

#include "platform/event.h"

namespace kaltor::app {

class PlayState {
public:
    // Starts counting kills (every monster death the drop rules announce).
    PlayState();
    void Fill(GameState& state) const;
    int kills() const { return kills_; }

private:
    int kills_ = 0;
    long long creditedCoins_ = 0;
    long long creditedGems_ = 0;
    long long creditedExp_ = 0;
    platform::Connection dieConnection_;
    platform::Connection creditConnection_;
};

}  // namespace kaltor::app
