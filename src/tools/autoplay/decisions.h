#pragma once
// The built-in player's choices, as plain functions of what it sees: which locked room to pay for,
// when to go home to heal and when to come back, which monster to walk up to and where to stop,
// and what to spend on. Kept apart from the scene so each rule can be checked on a small map.

#include <optional>
#include <set>
#include <vector>

#include "tools/autoplay/room_graph.h"

namespace kaltor::autoplay {

// ---- Doors -----------------------------------------------------------------------------------

struct DoorChoice {
    int door = -1;
    int openRoom = -1;    // the side the hero pays from
    int lockedRoom = -1;  // the room that opens
    int remaining = 0;    // coins still owed
};

// The cheapest locked room next to an open one (ties: the lower door index), whatever the coins.
std::optional<DoorChoice> CheapestLockedNeighbour(const RoomGraph& graph);

// The door to stand in now: that cheapest room, when the coins cover what is left of its price.
// Paying for a dearer room first would only delay the next opening.
std::optional<DoorChoice> DoorToPay(const RoomGraph& graph, int coins);

// How far from the door, on the open side, the hero stands while paying: inside the door's entry
// volume (2 deep each way) and clear of its solid middle.
inline constexpr float kDoorStandOffset = 1.2f;
platform::Vec3 DoorStandPoint(const RoomGraph& graph, const DoorChoice& choice);

// ---- Life ------------------------------------------------------------------------------------

// Going home starts below this share of the maximum and lasts until the hero is full again.
inline constexpr float kHealBelowShare = 0.4f;

// The next value of "going home to heal", given the last one.
bool KeepsHealing(bool healingBefore, int hp, int maxHp);

// ---- Fighting --------------------------------------------------------------------------------

// Walk up to this share of the attack distance, then stand: the hero swings on his own.
inline constexpr float kFightDistanceShare = 0.7f;

struct FightTarget {
    int monster = -1;  // index into the monsters given
    int room = -1;
    platform::Vec3 standAt{0.0f};
    bool inReach = false;  // already close enough: stand still
};

// The nearest monster standing in an open room that the hero can walk to, leaving out the rooms in
// `avoid` (too strong for him for now) and the monsters marked in `skip` (by index; a shorter list
// skips none beyond its end).
std::optional<FightTarget> ChooseFight(const RoomGraph& graph, const platform::Vec3& hero,
                                       const std::vector<platform::Vec3>& monsters, float attackDistance,
                                       const std::set<int>& avoid = {}, const std::vector<bool>& skip = {});

// Where to wait for monsters when none is about: the middle of the newest open room (the highest
// map index that is open and not in `avoid`), or home when there is none.
int RoomToRoam(const RoomGraph& graph, const std::set<int>& avoid = {});

// ---- Spending --------------------------------------------------------------------------------

struct PurchaseOption {
    int id = 0;             // the caller's own key (a worn slot, a skill)
    int cost = 0;           // coins
    bool available = true;  // everything else it needs (materials, level) is there
};

// Coins are spent only beyond this share of what the next door still needs, so buying never
// delays a door that is almost paid.
inline constexpr float kDoorReserveShare = 1.5f;

// The cheapest available option that leaves the reserve for the next door untouched; none when
// nothing fits. `nextDoor` is the remaining price of the next door (0 when every room is open).
std::optional<PurchaseOption> ChoosePurchase(int coins, int nextDoor,
                                             const std::vector<PurchaseOption>& options);

}  // namespace kaltor::autoplay
