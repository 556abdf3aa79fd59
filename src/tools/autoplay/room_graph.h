#pragma once
// The map as the built-in player sees it: room centres, which rooms are open, what the locked ones
// still cost, and the doors that join them. Plain numbers, read from the scene each frame (see
// world_snapshot.h), so the routing rules can be checked on small hand-made maps.

#include <optional>
#include <vector>

#include "platform/math.h"

namespace kaltor::autoplay {

struct GraphRoom {
    platform::Vec3 centre{0.0f};
    bool open = true;
    int need = 0;  // the door price; 0 for a room without a record (home)
    int paid = 0;
    int remaining() const { return open || paid >= need ? 0 : need - paid; }
};

struct GraphDoor {
    int mapA = 0;  // the room whose wall holds the door
    int mapB = 0;  // the room at the bridge's other end
    platform::Vec3 position{0.0f};
};

struct RoomGraph {
    std::vector<GraphRoom> rooms;  // by map index, 0 home
    std::vector<GraphDoor> doors;

    // A room's walls stand this far from its centre; the bridges meet them there.
    static constexpr float kWallRadius = 19.6f;
    // Inside a room (walls excluded, the hero's width spared).
    static constexpr float kInsideRadius = 19.2f;

    bool Valid(int map) const { return map >= 0 && static_cast<size_t>(map) < rooms.size(); }
    // Both rooms open: the hero may walk through.
    bool Passable(const GraphDoor& door) const;
    // The room at the other end of the door, seen from `map`.
    static int OtherSide(const GraphDoor& door, int map) { return door.mapA == map ? door.mapB : door.mapA; }
};

// The room the point stands in, or -1 (on a bridge, or outside the map).
int RoomAt(const RoomGraph& graph, const platform::Vec3& point);

// The door whose bridge passes nearest the point; -1 when the map has no doors.
int NearestBridge(const RoomGraph& graph, const platform::Vec3& point);

// Where the door's bridge meets the wall of room `map` (one of its two rooms).
platform::Vec3 OpeningOf(const RoomGraph& graph, const GraphDoor& door, int map);

// Unit vector along the ground from room `from` to room `to` (zero when they coincide).
platform::Vec3 FlatDirection(const platform::Vec3& from, const platform::Vec3& to);

// The rooms from `from` to `to`, both included, through passable doors only, with the door used
// for each hop (doors[i] leads from rooms[i] to rooms[i + 1]). Empty when `to` cannot be reached.
struct RoomPath {
    std::vector<int> rooms;
    std::vector<int> doors;
};
RoomPath FindPath(const RoomGraph& graph, int from, int to);

}  // namespace kaltor::autoplay
