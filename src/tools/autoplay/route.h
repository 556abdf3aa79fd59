#pragma once
// How the built-in player walks from where the hero stands to a place in some room: to the middle
// of the room he is in (unless he already stands on the way out), to its wall opening towards the
// next room, along the bridge and through the door, then to the middle of each room on the way and
// finally to the place itself. Worked out again every frame from the hero's position, so a hero
// pushed aside by a monster simply carries on from where he is.

#include <optional>
#include <vector>

#include "tools/autoplay/room_graph.h"

namespace kaltor::autoplay {

struct Destination {
    int room = 0;  // the room the point lies in (or at whose wall it stands)
    platform::Vec3 point{0.0f};
};

// A waypoint this close counts as reached.
inline constexpr float kWaypointReach = 0.8f;
// Within this of the line from a room's centre to its opening the hero is already on the way out.
inline constexpr float kWalkwayHalfWidth = 2.5f;

// The waypoints still ahead, nearest first; empty when the destination cannot be reached through
// open rooms (or the hero stands on it).
std::vector<platform::Vec3> PlanRoute(const RoomGraph& graph, const platform::Vec3& hero,
                                      const Destination& to);

// Where to head now: the first waypoint of PlanRoute, or none.
std::optional<platform::Vec3> NextWaypoint(const RoomGraph& graph, const platform::Vec3& hero,
                                           const Destination& to);

}  // namespace kaltor::autoplay
