#pragma once
// Puts the world together from the room table and the authored map layout: the hub and one floor
// per room, walls all round each floor with openings where bridges arrive, railed bridges, one door
// per bridge, the heal zone, the villagers at home and the scattered decoration. It only places
// things; what rooms, doors and the heal zone do is added by their own components inside the
// templates it instantiates.

#include <vector>

#include "data/room_tables.h"
#include "platform/math.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "world/world_layout_file.h"

namespace kaltor {

struct WorldDoor {
    platform::GameObject* object = nullptr;  // made from "World/Door"; local +z points out of mapA
    int mapA = 0;                            // the room the door stands in (farther from the hub)
    int mapB = 0;                            // the room at the bridge's other end
};

struct BuiltWorld {
    platform::GameObject* root = nullptr;
    std::vector<platform::GameObject*> rooms;  // by map index: 0 hub, i + 1 = room table row i
    std::vector<platform::GameObject*> bridges;
    std::vector<WorldDoor> doors;              // door objects made from "World/Door"
    platform::GameObject* healZone = nullptr;  // made from "World/HealZone"
    platform::Vec3 heroStart{0.0f};
};

// Builds the world under a new root object "World" of `scene`, with the layout read from
// "Data/MapLayout" through the engine's resources. A layout that is missing or does not parse is
// reported, and the rooms are then joined by the ring rule (DefaultBridges) with nothing else placed
// at home but the heal zone. Other problems (a missing template, a bridge the layout cannot build)
// are reported in the log and leave that piece out; the rest is still built.
BuiltWorld BuildWorld(platform::Scene& scene, const Rooms& table);
// The same from a layout already read.
BuiltWorld BuildWorld(platform::Scene& scene, const Rooms& table, const WorldLayoutFile& layout);

}  // namespace kaltor
