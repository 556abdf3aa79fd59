/*
 * Turns one look at the map, the hero and his coins into single choices. Nothing is kept between
 * calls: even the healing state is passed in and returned, so the caller must feed the last answer
 * back. DoorToPay narrows what CheapestLockedNeighbour finds, and the resulting DoorChoice holds
 * indices, so DoorStandPoint needs the same graph it was chosen from.
 */
#include "tools/autoplay/decisions.h"

#include "tools/autoplay/flat_geometry.h"

#include <cmath>
#include <limits>

#include "tools/autoplay/route.h"

namespace kaltor::autoplay {

using platform::Vec3;

std::optional<DoorChoice> CheapestLockedNeighbour(const RoomGraph& g) {
    std::optional<DoorChoice> best;
    for (size_t d = 0; d < g.doors.size(); ++d) {
        const GraphDoor& door = g.doors[d];
        if (!g.Valid(door.mapA) || !g.Valid(door.mapB)) continue;
        const GraphRoom& a = g.rooms[static_cast<size_t>(door.mapA)];
        const GraphRoom& b = g.rooms[static_cast<size_t>(door.mapB)];
        // Two open rooms leave nothing to buy, and two locked ones give the hero no side to pay
        // from.
        if (a.open == b.open) continue;
        DoorChoice c;
        c.door = static_cast<int>(d);
        c.openRoom = a.open ? door.mapA : door.mapB;
        c.lockedRoom = a.open ? door.mapB : door.mapA;
        c.remaining = g.rooms[static_cast<size_t>(c.lockedRoom)].remaining();
        // A price below one slice can never be paid at the door; waiting there would never end.
        if (g.rooms[static_cast<size_t>(c.lockedRoom)].need < 12) continue;
        if (!best || c.remaining < best->remaining) best = c;
    }
    return best;
}

std::optional<DoorChoice> DoorToPay(const RoomGraph& g, int coins) {
    std::optional<DoorChoice> next = CheapestLockedNeighbour(g);
    if (!next || coins < next->remaining) return std::nullopt;
    return next;
}

Vec3 DoorStandPoint(const RoomGraph& g, const DoorChoice& c) {
    const GraphDoor& door = g.doors[static_cast<size_t>(c.door)];
    const Vec3 towardsOpen = FlatDirection(door.position, g.rooms[static_cast<size_t>(c.openRoom)].centre);
    // From the door in A's wall, B lies straight out along the bridge; A's middle straight in.
    return door.position + towardsOpen * kDoorStandOffset;
}

bool KeepsHealing(bool healingBefore, int hp, int maxHp) {
    if (maxHp <= 0) return false;
    // Starting and stopping use different limits so he does not turn back at the line: of 100
    // life, 39 starts the walk home, 40 does not, and once started 99 keeps it going.
    if (healingBefore) return hp < maxHp;
    return static_cast<float>(hp) < static_cast<float>(maxHp) * kHealBelowShare;
}

std::optional<FightTarget> ChooseFight(const RoomGraph& g, const Vec3& hero,
                                       const std::vector<Vec3>& monsters, float attackDistance,
                                       const std::set<int>& avoid, const std::vector<bool>& skip) {
    const float hold = std::max(0.5f, attackDistance * kFightDistanceShare);
    std::optional<FightTarget> best;
    float bestDistance = std::numeric_limits<float>::max();
    for (size_t i = 0; i < monsters.size(); ++i) {
        if (i < skip.size() && skip[i]) continue;
        const Vec3& m = monsters[i];
        // Distance first: most monsters are farther than the best so far, and finding a room costs
        // a pass over every room.
        const float d = FlatDistance(m, hero);
        if (d >= bestDistance) continue;
        const int room = RoomAt(g, m);
        if (room < 0 || !g.rooms[static_cast<size_t>(room)].open || avoid.count(room)) continue;
        FightTarget t;
        t.monster = static_cast<int>(i);
        t.room = room;
        t.inReach = d <= hold;
        // Stop on the near side of the monster, at the holding distance.
        const Vec3 back = FlatDirection(m, hero);
        // The stop lies inside the holding ring, so arriving counts as in reach: an attack
        // distance of 5 gives a hold of 3.5 and a stop at 3.15. With no direction to back off in,
        // the monster's own spot serves.
        t.standAt = back == Vec3(0.0f) ? m : m + back * (hold * 0.9f);
        // The best distance moves only past this check, so a near monster without a route cannot
        // hide a farther one he can walk to.
        if (!t.inReach && PlanRoute(g, hero, Destination{room, t.standAt}).empty()) continue;
        best = t;
        bestDistance = d;
    }
    return best;
}

int RoomToRoam(const RoomGraph& g, const std::set<int>& avoid) {
    // Runs from the last room down to 1. Room 0 is not tested: it is the fallback whatever its
    // state, and for an empty graph too.
    for (size_t i = g.rooms.size(); i-- > 1;)
        if (g.rooms[i].open && !avoid.count(static_cast<int>(i))) return static_cast<int>(i);
    return 0;
}

std::optional<PurchaseOption> ChoosePurchase(int coins, int nextDoor,
                                             const std::vector<PurchaseOption>& options) {
    // A door still owing 101 reserves 152 coins: out of 200, an option costing 48 passes and one
    // costing 49 is refused.
    const double reserve = std::ceil(static_cast<double>(nextDoor) * kDoorReserveShare);
    std::optional<PurchaseOption> best;
    for (const PurchaseOption& o : options) {
        if (!o.available || o.cost < 0) continue;
        if (static_cast<double>(coins) - o.cost < reserve) continue;
        if (!best || o.cost < best->cost) best = o;
    }
    return best;
}

}  // namespace kaltor::autoplay
