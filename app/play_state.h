#pragma once
// What `state` tells of the play itself: the hero's life and place, the room, the monsters and
// pickups about, and the kills since the game started.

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
    platform::Connection dieConnection_;
};

}  // namespace kaltor::app
