#pragma once
// What the built-in player does this frame, from what it sees: wait while the hero is dead, go home
// and stay in the heal zone while low on life or when a fight is being lost, pay the next door when
// the coins cover it, walk into a character with something to fetch, walk up to the nearest monster
// of a room he can farm, or wait in the newest such room for the next wave.
//
// Which rooms he can farm is judged twice. Before he goes in, from the tables: a room with a monster
// that fells him in two blows, or whose common monsters cost more life than he has to spare, is left
// alone (fight_odds.h). After, from what happened: a room he died in, or twice had to leave to heal
// without a kill in between, is left alone too. Either holds until he is stronger (a level gained, a
// better sheet). The answer is a place to walk towards (or none: stand still); the component turns
// it into a push of the stick.

#include <map>
#include <optional>
#include <set>
#include <string_view>
#include <vector>

#include "tools/autoplay/decisions.h"
#include "tools/autoplay/fight_odds.h"
#include "tools/autoplay/room_graph.h"

namespace kaltor::autoplay {

// Somewhere the hero should walk into for what it gives (a character that pays out or opens a screen
// worth using): the point and the room it stands in.
struct Errand {
    platform::Vec3 at{0.0f};
    int room = 0;
};

struct Snapshot {
    RoomGraph graph;
    platform::Vec3 hero{0.0f};
    int hp = 0;
    int maxHp = 0;
    bool heroDead = false;
    bool canAct = true;  // false while the game is frozen (a panel, a scene): the stick does nothing
    float attackDistance = 0;
    std::vector<platform::Vec3> monsters;  // live ones
    std::vector<float> monsterLife;        // share of life left, by monster; empty: not known
    std::vector<Foe> monsterFoes;          // at full life, by monster; empty: not known
    std::optional<platform::Vec3> healZone;
    int coins = 0;
    int kills = 0;  // since the run began
    int level = 0;  // the hero's, as stored
    HeroStrength strength;
    std::vector<std::vector<Foe>> roomFoes;  // by map index; a room beyond the list has none
    std::optional<Errand> errand;            // none: nothing to fetch
};

enum class Intent { Wait, Heal, PayDoor, Visit, Fight, Roam };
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
// A monster within this of where the fought one was last frame is taken for the same one.
inline constexpr float kSameFoeDistance = 3.0f;

// What the run has cost, for the summary.
struct BrainTally {
    int deaths = 0;
    int retreats = 0;    // times he turned for home to heal, fights left included
    int fightsLeft = 0;  // fights given up as lost before the heal line
};

class Brain {
public:
    Decision Decide(const Snapshot& s);
    bool healing() const { return healing_; }
    // The rooms left alone for now: judged too strong, died in or retreated from.
    const std::set<int>& avoidedRooms() const { return avoidNow_; }
    // Judged too strong from the tables alone.
    const std::set<int>& tooStrongRooms() const { return tooStrong_; }
    const BrainTally& tally() const { return tally_; }

private:
    void Reassess(const Snapshot& s);
    void RefreshAvoid();
    // Marks the monsters he would lose to with the life they have left: he lets them come to him
    // rather than walk up to them.
    void MarkTooStrong(const Snapshot& s);
    void NoteRetreat(const Snapshot& s);
    void NoteDeath(const Snapshot& s);
    // True when the fight with this target has gone badly enough to leave it.
    bool FightLost(const Snapshot& s, const FightTarget& target);

    struct FightUnderWay {
        platform::Vec3 foe{0.0f};
        float heroAtStart = 1;
        float foeAtStart = 1;
    };

    bool healing_ = false;
    bool started_ = false;
    bool retreatNoted_ = false;  // this fall below the heal line is counted
    bool deadBefore_ = false;
    int killsAtLastRetreat_ = 0;
    int levelSeen_ = 0;
    HeroStrength strengthSeen_;    // when the rooms he left were last given another chance
    HeroStrength strengthJudged_;  // when the rooms were last judged from the tables
    size_t foeRoomsSeen_ = 0;
    int lastRoom_ = -1;            // where he last stood in a room
    std::map<int, int> retreats_;  // by room: retreats without a kill in between
    std::set<int> avoided_;        // by what happened there
    std::set<int> tooStrong_;      // by the tables
    std::set<int> avoidNow_;       // both
    std::optional<FightUnderWay> fight_;
    std::vector<bool> skip_;  // by monster this frame: not worth seeking out
    BrainTally tally_;
};

}  // namespace kaltor::autoplay
