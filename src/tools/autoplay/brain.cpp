/*
 * Picks one intent per frame by trying healing, paying a door, fighting and roaming in that order.
 * A step whose destination cannot be reached yields to the next one. Between frames the brain
 * remembers whether it is healing and which rooms drove the hero out, and a gained level wipes the
 * room memory.
 */
#include "tools/autoplay/brain.h"

#include "tools/autoplay/flat_geometry.h"

#include <cmath>

#include "tools/autoplay/route.h"

namespace kaltor::autoplay {

using platform::Vec3;

namespace {

// Walks to the place, or stands once within `stand` of it. Nothing when it cannot be reached.
std::optional<Decision> GoTo(const Snapshot& s, Intent intent, const Destination& to, float stand) {
    Decision d;
    d.intent = intent;
    if (FlatDistance(s.hero, to.point) <= stand) return d;
    std::optional<Vec3> next = NextWaypoint(s.graph, s.hero, to);
    if (!next) return std::nullopt;
    d.walkTo = *next;
    return d;
}

}  // namespace

std::string_view NameOf(Intent intent) {
    switch (intent) {
        case Intent::Wait:
            return "wait";
        case Intent::Heal:
            return "heal";
        case Intent::PayDoor:
            return "payDoor";
        case Intent::Fight:
            return "fight";
        case Intent::Roam:
            return "roam";
    }
    return "wait";
}

// Called once per fall below the heal line, while the hero still stands where he was hurt. The
// kill count is stored even when the room is not counted.
void Brain::NoteRetreat(const Snapshot& s) {
    const int room = RoomAt(s.graph, s.hero);
    const bool killedSince = s.kills != killsAtLastRetreat_;
    killsAtLastRetreat_ = s.kills;
    if (room <= 0) return;
    // A kill anywhere since the last retreat clears this room's count, and the present retreat is
    // not counted either; two more without a kill are then needed to avoid the room.
    if (killedSince) {
        retreats_.erase(room);
        return;
    }
    if (++retreats_[room] >= kRetreatsBeforeAvoiding) avoided_.insert(room);
}

Decision Brain::Decide(const Snapshot& s) {
    if (!started_ || s.level > levelSeen_) {
        // Stronger now (or just started): every room gets another chance.
        started_ = true;
        levelSeen_ = s.level;
        killsAtLastRetreat_ = s.kills;
        retreats_.clear();
        avoided_.clear();
    }
    if (s.heroDead) {
        healing_ = false;
        return Decision{};
    }
    // Roaming indexes the room list, so an empty one has to stop here.
    if (!s.canAct || s.graph.rooms.empty()) return Decision{};

    const bool wasHealing = healing_;
    healing_ = s.healZone && KeepsHealing(healing_, s.hp, s.maxHp);
    // One retreat per fall below the line, even when home cannot be reached and the walk is dropped.
    if (healing_ && !wasHealing && !retreatNoted_) NoteRetreat(s);
    // When home is out of reach healing_ drops back to false and turns true again next frame; this
    // flag stays set until life is above the line, so that does not count as a new retreat.
    retreatNoted_ = healing_ || (retreatNoted_ && KeepsHealing(false, s.hp, s.maxHp));
    if (healing_) {
        if (auto d = GoTo(s, Intent::Heal, Destination{0, *s.healZone}, kHealZoneStand)) return *d;
        healing_ = false;  // home cannot be reached from here: fight on rather than freeze
    }

    if (std::optional<DoorChoice> door = DoorToPay(s.graph, s.coins)) {
        if (auto d = GoTo(s, Intent::PayDoor, Destination{door->openRoom, DoorStandPoint(s.graph, *door)},
                          kWaypointReach * 0.5f)) {
            d->door = door;
            return *d;
        }
    }

    if (std::optional<FightTarget> fight =
            ChooseFight(s.graph, s.hero, s.monsters, s.attackDistance, avoided_)) {
        Decision d;
        d.intent = Intent::Fight;
        if (fight->inReach) return d;
        if (auto go = GoTo(s, Intent::Fight, Destination{fight->room, fight->standAt}, 0)) return *go;
    }

    const int room = RoomToRoam(s.graph, avoided_);
    const Vec3 middle = s.graph.rooms[static_cast<size_t>(room)].centre;
    if (auto d = GoTo(s, Intent::Roam, Destination{room, middle}, kRoamStand)) return *d;
    // No way to the room either: stand still but still report roaming.
    Decision idle;
    idle.intent = Intent::Roam;
    return idle;
}

}  // namespace kaltor::autoplay
