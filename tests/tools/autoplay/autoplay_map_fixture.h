#pragma once
// A small map for the built-in player's rules: home at the origin, room 1 north of it, room 2 east
// of room 1 and room 3 north of room 1. Each door stands in the wall of the room farther from home,
// on the line between the two centres, as the world builder puts it.

#include "tools/autoplay/room_graph.h"

namespace kaltor::autoplay::fixture {

inline constexpr int kHome = 0, kRoom1 = 1, kRoom2 = 2, kRoom3 = 3;
inline constexpr int kDoorHome1 = 0, kDoor12 = 1, kDoor13 = 2;

inline RoomGraph SmallMap(bool room1Open = true, bool room2Open = false, bool room3Open = false) {
    using platform::Vec3;
    RoomGraph g;
    g.rooms = {
        GraphRoom{Vec3(0, 0, 0), true, 0, 0},
        GraphRoom{Vec3(0, 0, 50), room1Open, 60, room1Open ? 60 : 0},
        GraphRoom{Vec3(50, 0, 50), room2Open, 120, room2Open ? 120 : 0},
        GraphRoom{Vec3(0, 0, 100), room3Open, 300, room3Open ? 300 : 0},
    };
    g.doors = {
        GraphDoor{kRoom1, kHome, Vec3(0, 0, 30.4f)},
        GraphDoor{kRoom2, kRoom1, Vec3(30.4f, 0, 50)},
        GraphDoor{kRoom3, kRoom1, Vec3(0, 0, 80.4f)},
    };
    return g;
}

}  // namespace kaltor::autoplay::fixture
