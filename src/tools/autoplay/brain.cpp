#include "tools/autoplay/brain.h"

#include "tools/autoplay/flat_geometry.h"

#include <cmath>

#include "tools/autoplay/route.h"

namespace kaltor::autoplay {

using platform::Vec3;

namespace {

// A sheet that rose by less than this share is not worth another try at the rooms he left.
constexpr float kStrongerShare = 1.05f;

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

bool Stronger(const HeroStrength& now, const HeroStrength& before) {
    return static_cast<float>(now.maxLife) >= static_cast<float>(before.maxLife) * kStrongerShare ||
           now.damagePerSecond >= before.damagePerSecond * kStrongerShare || now.armour > before.armour;
}

float Share(int part, int whole) {
    return whole > 0 ? static_cast<float>(part) / static_cast<float>(whole) : 0.0f;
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
        case Intent::Visit:
            return "visit";
        case Intent::Fight:
            return "fight";
        case Intent::Roam:
            return "roam";
    }
    return "wait";
}

void Brain::Reassess(const Snapshot& s) {
    const bool stronger = !started_ || s.level > levelSeen_ || Stronger(s.strength, strengthSeen_);
    if (stronger) {
        // Every room he left gets another chance.
        started_ = true;
        levelSeen_ = s.level;
        strengthSeen_ = s.strength;
        killsAtLastRetreat_ = s.kills;
        retreats_.clear();
        avoided_.clear();
    }
    foeRoomsSeen_ = s.roomFoes.size();
    strengthJudged_ = s.strength;
    tooStrong_.clear();
    // Without a sheet (no hero yet) there is nothing to judge by.
    if (s.strength.maxLife > 0)
        for (size_t room = 1; room < s.roomFoes.size(); ++room)
            if (!CanClear(s.strength, s.roomFoes[room])) tooStrong_.insert(static_cast<int>(room));
    RefreshAvoid();
}

void Brain::RefreshAvoid() {
    avoidNow_ = avoided_;
    avoidNow_.insert(tooStrong_.begin(), tooStrong_.end());
}

void Brain::NoteRetreat(const Snapshot& s) {
    ++tally_.retreats;
    fight_.reset();
    const int room = RoomAt(s.graph, s.hero);
    const bool killedSince = s.kills != killsAtLastRetreat_;
    killsAtLastRetreat_ = s.kills;
    if (room <= 0) return;
    if (killedSince) {
        retreats_.erase(room);
        return;
    }
    if (++retreats_[room] >= kRetreatsBeforeAvoiding) {
        avoided_.insert(room);
        RefreshAvoid();
    }
}

void Brain::NoteDeath(const Snapshot& s) {
    ++tally_.deaths;
    fight_.reset();
    killsAtLastRetreat_ = s.kills;
    // Dying costs the countdown and the walk back: one death is enough to leave the room alone.
    if (lastRoom_ > 0) {
        retreats_.erase(lastRoom_);
        avoided_.insert(lastRoom_);
        RefreshAvoid();
    }
}

void Brain::MarkTooStrong(const Snapshot& s) {
    skip_.assign(s.monsters.size(), false);
    if (s.monsterFoes.size() != s.monsters.size() || s.strength.maxLife <= 0) return;
    for (size_t i = 0; i < s.monsters.size(); ++i) {
        Foe left = s.monsterFoes[i];
        if (i < s.monsterLife.size())
            left.life = static_cast<int>(static_cast<float>(left.life) * s.monsterLife[i]);
        skip_[i] = !Judge(s.strength, left).beatable();
    }
}

bool Brain::FightLost(const Snapshot& s, const FightTarget& target) {
    const size_t i = static_cast<size_t>(target.monster);
    if (s.monsterLife.size() != s.monsters.size() || i >= s.monsters.size() || s.maxHp <= 0) return false;
    const Vec3 at = s.monsters[i];
    const float foeNow = s.monsterLife[i];
    const float heroNow = Share(s.hp, s.maxHp);
    if (!fight_ || FlatDistance(fight_->foe, at) > kSameFoeDistance)
        fight_ = FightUnderWay{at, heroNow, foeNow};
    fight_->foe = at;
    // He may have healed on a kill or a level since: the fight is counted from his best.
    if (heroNow > fight_->heroAtStart) fight_->heroAtStart = heroNow;
    return LosingFight(fight_->heroAtStart, heroNow, fight_->foeAtStart, foeNow);
}

Decision Brain::Decide(const Snapshot& s) {
    if (!started_ || s.level > levelSeen_ || s.strength != strengthJudged_ ||
        s.roomFoes.size() != foeRoomsSeen_)
        Reassess(s);
    if (s.heroDead) {
        if (!deadBefore_) NoteDeath(s);
        deadBefore_ = true;
        healing_ = false;
        return Decision{};
    }
    deadBefore_ = false;
    if (!s.canAct || s.graph.rooms.empty()) return Decision{};
    if (const int room = RoomAt(s.graph, s.hero); room >= 0) lastRoom_ = room;

    const bool wasHealing = healing_;
    healing_ = s.healZone && KeepsHealing(healing_, s.hp, s.maxHp);
    // One retreat per fall below the line, even when home cannot be reached and the walk is dropped.
    if (healing_ && !wasHealing && !retreatNoted_) NoteRetreat(s);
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

    // An errand is short and pays more than the next kill: it comes before the fight, after the door.
    if (s.errand)
        if (auto d = GoTo(s, Intent::Visit, Destination{s.errand->room, s.errand->at}, 0)) return *d;

    MarkTooStrong(s);
    if (std::optional<FightTarget> fight =
            ChooseFight(s.graph, s.hero, s.monsters, s.attackDistance, avoidNow_, skip_)) {
        if (s.healZone && FightLost(s, *fight)) {
            // Leaving now saves the life the rest of a lost fight would cost; the monster heals
            // anyway once he is gone.
            ++tally_.fightsLeft;
            NoteRetreat(s);
            healing_ = retreatNoted_ = true;
            if (auto d = GoTo(s, Intent::Heal, Destination{0, *s.healZone}, kHealZoneStand)) return *d;
            healing_ = false;
        }
        Decision d;
        d.intent = Intent::Fight;
        if (fight->inReach) return d;
        if (auto go = GoTo(s, Intent::Fight, Destination{fight->room, fight->standAt}, 0)) return *go;
    } else {
        fight_.reset();
    }

    const int room = RoomToRoam(s.graph, avoidNow_);
    const Vec3 middle = s.graph.rooms[static_cast<size_t>(room)].centre;
    if (auto d = GoTo(s, Intent::Roam, Destination{room, middle}, kRoamStand)) return *d;
    Decision idle;
    idle.intent = Intent::Roam;
    return idle;
}

}  // namespace kaltor::autoplay
