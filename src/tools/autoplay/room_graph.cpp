/*
 * Answers where a point lies in the room graph and how rooms connect, without changing the graph.
 * OpeningOf gives the two ends of a bridge, and NearestBridge measures to the segment between
 * them. FindPath searches through passable doors and returns indices into the graph's own vectors,
 * so they hold only while those keep their order.
 */
#include "tools/autoplay/room_graph.h"

#include "tools/autoplay/flat_geometry.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>

namespace kaltor::autoplay {

using platform::Vec3;

bool RoomGraph::Passable(const GraphDoor& door) const {
    return Valid(door.mapA) && Valid(door.mapB) && rooms[static_cast<size_t>(door.mapA)].open &&
           rooms[static_cast<size_t>(door.mapB)].open;
}

Vec3 FlatDirection(const Vec3& from, const Vec3& to) {
    // Height is dropped before normalizing, so a difference in height does not shorten the result.
    return platform::SafeNormalize(Vec3(to.x - from.x, 0, to.z - from.z));
}

int RoomAt(const RoomGraph& graph, const Vec3& point) {
    int best = -1;
    float bestDistance = RoomGraph::kInsideRadius;
    for (size_t i = 0; i < graph.rooms.size(); ++i) {
        const float d = FlatDistance(point, graph.rooms[i].centre);
        // Starting from the inside radius rejects points beyond it. A distance of exactly 19.2
        // still counts as inside, and on equal distances the later room wins.
        if (d <= bestDistance) {
            best = static_cast<int>(i);
            bestDistance = d;
        }
    }
    return best;
}

Vec3 OpeningOf(const RoomGraph& graph, const GraphDoor& door, int map) {
    // With a missing room both ends become the door itself, so NearestBridge measures to a single
    // point.
    if (!graph.Valid(door.mapA) || !graph.Valid(door.mapB)) return door.position;
    if (map == door.mapA) return door.position;
    // The bridge runs straight between the two centres; it meets B's wall facing A.
    const Vec3& b = graph.rooms[static_cast<size_t>(door.mapB)].centre;
    const Vec3& a = graph.rooms[static_cast<size_t>(door.mapA)].centre;
    const Vec3 toA = FlatDirection(b, a);
    // With A's centre at x 0 and B's at x 60, the opening is at x 40.4, at the door's height.
    return Vec3(b.x, door.position.y, b.z) + toA * RoomGraph::kWallRadius;
}

int NearestBridge(const RoomGraph& graph, const Vec3& point) {
    int best = -1;
    float bestDistance = std::numeric_limits<float>::max();
    for (size_t i = 0; i < graph.doors.size(); ++i) {
        const GraphDoor& door = graph.doors[i];
        const float d =
            DistanceToSegment(point, OpeningOf(graph, door, door.mapA), OpeningOf(graph, door, door.mapB));
        // Locked doors compete as well, so the caller must check which ends are open.
        if (d < bestDistance) {
            best = static_cast<int>(i);
            bestDistance = d;
        }
    }
    return best;
}

RoomPath FindPath(const RoomGraph& graph, int from, int to) {
    RoomPath path;
    if (!graph.Valid(from) || !graph.Valid(to)) return path;
    // Breadth first: the fewest bridges. The map is a ring of a few rooms, so hops are what cost.
    std::vector<int> viaDoor(graph.rooms.size(), -1);
    std::vector<bool> seen(graph.rooms.size(), false);
    std::deque<int> queue{from};
    seen[static_cast<size_t>(from)] = true;
    // When both ends are the same room the loop never runs, and the path is that one room with no
    // doors, whether or not it is open.
    while (!queue.empty() && !seen[static_cast<size_t>(to)]) {
        const int room = queue.front();
        queue.pop_front();
        for (size_t d = 0; d < graph.doors.size(); ++d) {
            const GraphDoor& door = graph.doors[d];
            if ((door.mapA != room && door.mapB != room) || !graph.Passable(door)) continue;
            const int next = RoomGraph::OtherSide(door, room);
            if (seen[static_cast<size_t>(next)]) continue;
            // Marked when queued, not when taken out, so a room enters the queue once and keeps
            // the door that first reached it.
            seen[static_cast<size_t>(next)] = true;
            viaDoor[static_cast<size_t>(next)] = static_cast<int>(d);
            queue.push_back(next);
        }
    }
    if (!seen[static_cast<size_t>(to)]) return path;
    // Walks back from the goal through the door each room was entered by. The start has no such
    // door, so it is added afterwards, leaving one more room than doors.
    for (int room = to; room != from;) {
        const int d = viaDoor[static_cast<size_t>(room)];
        path.rooms.push_back(room);
        path.doors.push_back(d);
        room = RoomGraph::OtherSide(graph.doors[static_cast<size_t>(d)], room);
    }
    path.rooms.push_back(from);
    std::reverse(path.rooms.begin(), path.rooms.end());
    std::reverse(path.doors.begin(), path.doors.end());
    return path;
}

}  // namespace kaltor::autoplay
