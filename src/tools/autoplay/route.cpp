#include "tools/autoplay/route.h"

#include "tools/autoplay/flat_geometry.h"

#include <algorithm>
#include <cmath>

namespace kaltor::autoplay {

using platform::Vec3;

namespace {

const Vec3& Centre(const RoomGraph& g, int map) {
    return g.rooms[static_cast<size_t>(map)].centre;
}

// The waypoints through the rooms of `path` after the hero has reached its first room at `entry`.
void AddPath(const RoomGraph& g, const RoomPath& path, const Vec3& entry, const Destination& to,
             std::vector<Vec3>& out) {
    Vec3 at = entry;
    for (size_t i = 0; i + 1 < path.rooms.size(); ++i) {
        const int room = path.rooms[i];
        const GraphDoor& door = g.doors[static_cast<size_t>(path.doors[i])];
        const Vec3 exit = OpeningOf(g, door, room);
        // Through the middle, unless already on the line from the middle to the way out: rooms are
        // round and their decoration keeps clear of those lines, not of the rest of the floor.
        if (DistanceToSegment(at, Centre(g, room), exit) > kWalkwayHalfWidth) out.push_back(Centre(g, room));
        out.push_back(exit);
        at = OpeningOf(g, door, path.rooms[i + 1]);
        out.push_back(at);
    }
    const int last = path.rooms.back();
    const Vec3& middle = Centre(g, last);
    if (RoomAt(g, to.point) != last) {
        // A place out on a bridge of this room (a door paid from outside): leave by the middle.
        if (DistanceToSegment(at, middle, to.point) > kWalkwayHalfWidth) out.push_back(middle);
    } else if (path.rooms.size() > 1 && DistanceToSegment(to.point, at, middle) > kWalkwayHalfWidth) {
        // Come in to the middle first, unless the place lies on the way there.
        out.push_back(middle);
    }
    out.push_back(to.point);
}

}  // namespace

std::vector<Vec3> PlanRoute(const RoomGraph& g, const Vec3& hero, const Destination& to) {
    std::vector<Vec3> out;
    if (!g.Valid(to.room)) return out;
    const int here = RoomAt(g, hero);
    if (here >= 0) {
        RoomPath path = FindPath(g, here, to.room);
        if (path.rooms.empty()) return out;
        AddPath(g, path, hero, to, out);
    } else {
        // On a bridge: go on to whichever end leads to the destination by fewer bridges.
        const int d = NearestBridge(g, hero);
        if (d < 0) return out;
        const GraphDoor& door = g.doors[static_cast<size_t>(d)];
        RoomPath best;
        int end = -1;
        for (int side : {door.mapA, door.mapB}) {
            if (!g.Valid(side) || !g.rooms[static_cast<size_t>(side)].open) continue;
            RoomPath p = FindPath(g, side, to.room);
            if (p.rooms.empty()) continue;
            if (end < 0 || p.rooms.size() < best.rooms.size()) {
                best = std::move(p);
                end = side;
            }
        }
        if (end < 0) return out;
        const Vec3 opening = OpeningOf(g, door, end);
        out.push_back(opening);
        // A destination on this very bridge (a door paid from the bridge) is reached directly.
        if (best.rooms.size() == 1 && RoomAt(g, to.point) < 0) {
            out.back() = to.point;
            return out;
        }
        AddPath(g, best, opening, to, out);
    }
    // What is already reached is behind the hero.
    auto ahead = std::find_if(out.begin(), out.end(),
                              [&](const Vec3& p) { return FlatDistance(p, hero) > kWaypointReach; });
    out.erase(out.begin(), ahead);
    return out;
}

std::optional<Vec3> NextWaypoint(const RoomGraph& g, const Vec3& hero, const Destination& to) {
    std::vector<Vec3> route = PlanRoute(g, hero, to);
    if (route.empty()) return std::nullopt;
    return route.front();
}

}  // namespace kaltor::autoplay
