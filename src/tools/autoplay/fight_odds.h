#pragma once
// How a fight would go, worked out from the numbers alone: the hero's life and damage against a
// monster's life, blow and pace as the monster and room tables give them at its level. A room is
// worth walking into when none of its monsters can fell the hero in a couple of blows and he can
// kill its common monsters before he has to go home to heal; otherwise time there is spent dying
// or walking back and forth. The same reckoning, fed what a fight has cost so far, tells a fight
// that is being lost from one that is being won.

#include <vector>

namespace kaltor::autoplay {

struct HeroStrength {
    int maxLife = 0;
    float damagePerSecond = 0;  // what his blades take off one monster, crits averaged in
    int armour = 0;             // taken off every blow
    friend bool operator==(const HeroStrength&, const HeroStrength&) = default;
};

struct Foe {
    int life = 0;
    int blow = 0;              // damage of one attack before the hero's armour
    float secondsPerBlow = 3;  // its attack cycle
    bool big = false;          // an elite or a boss
    friend bool operator==(const Foe&, const Foe&) = default;
};

// Blows that take at least this share of the hero's full life make a monster deadly: two of them
// and he is down before he can walk away.
inline constexpr float kDeadlyBlowShare = 0.5f;
// Other monsters of the room join in while he fights one: the life a single fight costs is counted
// this many times over.
inline constexpr float kCrowdFactor = 1.5f;

struct FightOdds {
    float lifeSpent = 0;  // share of his full life a kill costs him (crowd included)
    float blowShare = 0;  // share of his full life one blow takes
    bool deadly() const { return blowShare >= kDeadlyBlowShare; }
    // He kills it before he falls below the heal line.
    bool beatable() const;
};

FightOdds Judge(const HeroStrength& hero, const Foe& foe);

// Whether the hero can farm a room with these monsters: none is deadly, and every common one (every
// one, when the room has only elites and bosses) is beatable. A room without monsters is clearable.
bool CanClear(const HeroStrength& hero, const std::vector<Foe>& foes);

// ---- A fight under way -------------------------------------------------------------------------

// A fight is judged once it has cost at least this share of his life; before that one blow more or
// less decides too much.
inline constexpr float kJudgeFightAfterSpent = 0.3f;

// Whether the fight is being lost: at the pace so far the hero would fall below the heal line before
// the monster dies. Shares are of full life; `*AtStart` when the hero took it on.
bool LosingFight(float heroAtStart, float heroNow, float foeAtStart, float foeNow);

}  // namespace kaltor::autoplay
