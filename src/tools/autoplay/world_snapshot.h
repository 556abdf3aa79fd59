#pragma once
// Reads what the built-in player needs from the running game: the room graph (room_graph_reader.h),
// the hero's life, place and strength, the live monsters, what each room spawns (room_foes.h), the
// heal zone and the coins. Nothing here changes the game.

#include "platform/event.h"
#include "platform/scene/handle.h"
#include "tools/autoplay/brain.h"
#include "tools/autoplay/room_graph_reader.h"

namespace platform {
class Scene;
}

namespace kaltor {
class HomeReHp;
}

namespace kaltor::autoplay {

class WorldReader {
public:
    // Starts counting kills (every monster death the drop rules announce).
    WorldReader();
    Snapshot Read(platform::Scene& scene);
    // The same into a snapshot kept from frame to frame, so its lists keep their room.
    void ReadInto(platform::Scene& scene, Snapshot& s);
    const RoomGraphReader& rooms() const { return rooms_; }

private:
    RoomGraphReader rooms_;
    int kills_ = 0;
    platform::Connection died_;
    platform::Ref<HomeReHp> healZone_;
    int readsUntilLook_ = 0;  // the zone is looked for again now and then until it exists
    std::vector<std::vector<Foe>> foes_;
    const void* foesManager_ = nullptr;  // the enemy manager the foes were read from
    int readsUntilFoes_ = 0;             // read again now and then while the table is empty
};

}  // namespace kaltor::autoplay
