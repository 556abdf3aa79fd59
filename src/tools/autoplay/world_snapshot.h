#pragma once
// Reads what the built-in player needs from the running game: the room graph from the map manager's
// rooms and their doors (open or locked as the unlock records say), the hero's life and place, the
// live monsters, the heal zone and the coins. Nothing here changes the game.

#include "platform/event.h"
#include "platform/scene/handle.h"
#include "tools/autoplay/brain.h"

namespace platform {
class Scene;
}

namespace kaltor {
class HomeReHp;
}

namespace kaltor::autoplay {

// The map's rooms and doors as they stand now; empty before the map manager exists.
RoomGraph ReadRoomGraph();

class WorldReader {
public:
    // Starts counting kills (every monster death the drop rules announce).
    WorldReader();
    Snapshot Read(platform::Scene& scene);

private:
    int kills_ = 0;
    platform::Connection died_;
    platform::Ref<HomeReHp> healZone_;
    int readsUntilLook_ = 0;  // the zone is looked for again now and then until it exists
};

}  // namespace kaltor::autoplay
