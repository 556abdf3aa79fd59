#pragma once
// What the built-in player does this frame, from what it sees: wait while the hero is dead, go home
// and stay in the heal zone while low on life, pay the next door when the coins cover it, walk up
// to the nearest monster of an open room, or wait in the newest open room for the next wave. A room
// the hero twice had to leave to heal without a kill in between is too strong for him: it is left
// alone (no fights, no waiting there) until he gains a level. The
// answer is a place to walk towards (or none: stand still); the component turns it into a push of
// the stick.

#include <map>
#include <optional>
#include <set>
#include <string_view>
#include <vector>

#include "tools/autoplay/decisions.h"
#include "tools/autoplay/room_graph.h"

namespace kaltor::autoplay {

struct Snapshot {
    RoomGraph graph;
    platform::Vec3 hero{0.0f};
    int hp = 0;
    int maxHp = 0;
    bool heroDead = false;
    bool canAct = true;  // false while the game is frozen (a panel, a scene): the stick does nothing
    float attackDistance = 0;
    std::vector<platform::Vec3> monsters;  // live ones
    std::optional<platform::Vec3> healZone;
    int coins = 0;
    int kills = 0;  // since the run began
    int level = 0;  // the hero's, as stored
};

enum class Intent { Wait, Heal, PayDoor, Fight, Roam };
std::string_view NameOf(Intent intent);

struct Decision {
    Intent intent = Intent::Wait;
    std::optional<platform::Vec3> walkTo;  // none: stand still
    std::optional<DoorChoice> door;        // PayDoor: the door
};

// Inside the heal zone (scaled to 15 wide) with room to spare.
inline constexpr float kHealZoneStand = 1.5f;
// Close enough to the middle of the room it waits in.
inline constexpr float kRoamStand = 2.0f;
// Retreats to heal without a kill since the last one, in the same room, before it is left alone.
inline constexpr int kRetreatsBeforeAvoiding = 2;

class Brain {
public:
    Decision Decide(const Snapshot& s);
    bool healing() const { return healing_; }
    // The rooms left alone for now.
    const std::set<int>& avoidedRooms() const { return avoided_; }

private:
    void NoteRetreat(const Snapshot& s);

    bool healing_ = false;
    bool started_ = false;
    bool retreatNoted_ = false;  // this fall below the heal line is counted
    int killsAtLastRetreat_ = 0;
    int levelSeen_ = 0;
    std::map<int, int> retreats_;  // by room: retreats without a kill in between
    std::set<int> avoided_;
};

}  // namespace kaltor::autoplay
