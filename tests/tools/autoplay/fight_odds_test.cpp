#include "tools/autoplay/fight_odds.h"

#include <gtest/gtest.h>

namespace kaltor::autoplay {
namespace {

// The hero of a fresh profile: 600 life, 140 a second.
constexpr HeroStrength kHero{600, 140, 0};

TEST(AutoplayFightOdds, JudgesEachMonsterByWhatAKillCostsAndWhatABlowTakes) {
    struct Case {
        const char* what;
        HeroStrength hero;
        Foe foe;
        bool beatable, deadly;
    };
    // Life spent = life / dps / secondsPerBlow x blow x 1.5 (crowd) / hero's life.
    for (const Case& c : {
             Case{"a level-1 monster", kHero, Foe{300, 8, 3, false}, true, false},
             // 1027 / 140 / 3 x 27 x 1.5 / 600 = 0.17
             Case{"a level-3 monster", kHero, Foe{1027, 27, 3, false}, true, false},
             // 3514 / 140 / 3 x 94 x 1.5 / 600 = 1.97: he would be home twice before it fell
             Case{"a level-5 monster", kHero, Foe{3514, 94, 3, false}, false, false},
             Case{"an elite whose blow takes half his life", kHero, Foe{100, 300, 3, true}, false, true},
             Case{"armour that swallows every blow", HeroStrength{600, 1, 50}, Foe{100000, 50, 1, true}, true,
                  false},
             Case{"a hero without damage", HeroStrength{600, 0, 0}, Foe{300, 8, 3, false}, false, false},
             Case{"a hero without life", HeroStrength{0, 140, 0}, Foe{300, 8, 3, false}, false, true},
         }) {
        const FightOdds odds = Judge(c.hero, c.foe);
        EXPECT_EQ(odds.beatable(), c.beatable) << c.what << ": spends " << odds.lifeSpent;
        EXPECT_EQ(odds.deadly(), c.deadly) << c.what << ": a blow takes " << odds.blowShare;
    }
}

TEST(AutoplayFightOdds, ARoomIsClearedWhenNoneIsDeadlyAndItsCommonMonstersFall) {
    const Foe easy{300, 8, 3, false}, hard{3514, 94, 3, false};
    const Foe toughElite{4107, 55, 3, true}, deadlyElite{100, 338, 2, true};
    struct Case {
        const char* what;
        std::vector<Foe> foes;
        bool clear;
    };
    for (const Case& c : {
             Case{"no monsters", {}, true},
             Case{"easy common monsters", {easy, easy}, true},
             Case{"an elite he cannot kill among easy ones: he lets it be", {easy, toughElite}, true},
             Case{"the same elite alone: nothing to farm", {toughElite}, false},
             Case{"a common monster that out-damages him", {easy, hard}, false},
             Case{"an elite that fells him in two blows", {easy, deadlyElite}, false},
         })
        EXPECT_EQ(CanClear(kHero, c.foes), c.clear) << c.what;
}

TEST(AutoplayFightOdds, AFightIsLostWhenThePaceSoFarEndsBelowTheHealLine) {
    struct Case {
        float heroAtStart, heroNow, foeAtStart, foeNow;
        bool losing;
    };
    for (const Case& c : {
             Case{1.0f, 0.8f, 1.0f, 1.0f, false},   // too early to tell
             Case{1.0f, 0.6f, 1.0f, 0.2f, false},   // 0.4 for four fifths, 0.1 more to go
             Case{1.0f, 0.65f, 1.0f, 0.65f, true},  // 0.35 for 0.35: as much again, below 0.4
             Case{1.0f, 0.65f, 1.0f, 1.0f, true},   // no harm done to it at all
             Case{0.9f, 0.6f, 0.5f, 0.1f, false},   // from a half-dead foe: 0.075 to go
         })
        EXPECT_EQ(LosingFight(c.heroAtStart, c.heroNow, c.foeAtStart, c.foeNow), c.losing)
            << "hero " << c.heroAtStart << " -> " << c.heroNow << ", foe " << c.foeAtStart << " -> "
            << c.foeNow;
}

}  // namespace
}  // namespace kaltor::autoplay
