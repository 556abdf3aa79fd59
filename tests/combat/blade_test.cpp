// The hero's blades over real engine frames: the damage rule and the hit roll, each kind's flight,
// pierces and bounces, homing, the end of a pooled blade's life and its timers, and facing that
// never turns to NaN.
#include "combat/blade_bezier.h"
#include "combat/blade_bob.h"
#include "combat/blade_bouncing.h"
#include "combat/blade_damage.h"
#include "combat/blade_flier.h"
#include "combat/blade_line.h"
#include "combat/blade_parabola.h"
#include "combat/blade_rig.h"
#include "combat/blade_steering.h"
#include "combat/blade_thunder.h"
#include "combat/blade_weight.h"
#include "combat/weapon_light.h"
#include "support/expect_near.h"

#include "platform/numbers/saturating.h"
#include "platform/random/random_source.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace kaltor::testing {
namespace {

using platform::Vec3;
using platform::testing::ExpectNear;
using platform::testing::SameRotation;

// ---------------------------------------------------------------------------------------------------
// The damage rule and the roll, without a scene.

TEST(BladeDamage, AddsEachBonusCutToAnIntOnItsOwn) {
    struct Case {
        const char* what;
        float minus;
        int attack;
        DamageBonuses bonuses;
        MonsterKind kind;
        int expected;
    };
    // Each field has a fraction, so the cut shows in the sum. For a normal melee monster on the
    // ground, 5.9, 3.2 and 2.7 become 5, 3 and 2, which makes 110 of an attack of 100. Cutting the
    // sum 11.8 once would give 111.
    const DamageBonuses all{.Damage_Enemy = 5.9f,
                            .Damage_Boss = 7.5f,
                            .Damage_Ground = 3.2f,
                            .Damage_Fly = 4.8f,
                            .Damage_Near = 2.7f,
                            .Damage_Far = 6.1f};
    using T = EnemyType;
    using M = EnemyMoveType;
    using A = EnemyAttackType;
    // A monster takes one bonus for its type and one for its movement, and a combat or range
    // attacker takes one more for its attack. Cutting goes toward zero, so -2.5 costs 2 and leaves
    // 98, where rounding down would leave 97. With no bonuses, 0.9 × 55 = 49.5 becomes 49. The
    // last case holds the result at the int maximum instead of letting it wrap round to a negative
    // number.
    const Case cases[] = {
        {"no bonuses", 1, 100, {}, {}, 100},
        {"normal melee on the ground", 1, 100, all, {T::def, M::ground, A::combat}, 100 + 5 + 3 + 2},
        {"bonuses of 0.9 add nothing", 1, 100, {0.9f, 0.9f, 0.9f, 0.9f, 0.9f, 0.9f}, {}, 100},
        {"an elite takes the boss bonus", 1, 100, all, {T::elite, M::ground, A::combat}, 100 + 7 + 3 + 2},
        {"a boss takes the boss bonus", 1, 100, all, {T::boss, M::ground, A::combat}, 100 + 7 + 3 + 2},
        {"a flier takes the flying bonus", 1, 100, all, {T::def, M::flying, A::combat}, 100 + 5 + 4 + 2},
        {"a ranged monster takes the far bonus", 1, 100, all, {T::def, M::ground, A::range}, 100 + 5 + 3 + 6},
        {"a boss-style attacker takes neither near nor far",
         1,
         100,
         all,
         {T::def, M::ground, A::boss},
         100 + 5 + 3},
        {"the multiplier is cut before the bonuses", 0.9f, 55, {}, {}, 49},
        {"a negative bonus is cut toward zero", 1, 100, {.Damage_Enemy = -2.5f}, {}, 98},
        {"sums stop at the int maximum",
         1,
         std::numeric_limits<int>::max(),
         all,
         {},
         std::numeric_limits<int>::max()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(BladeDamage(c.minus, c.attack, c.bonuses, c.kind), c.expected);
    }
}

// The draws come in a fixed order: the kill draw first, then the crit draw if the first did not
// kill. Both comparisons are strict, so a chance of 0 cannot succeed even on a draw of 0.
TEST(BladeDamage, KillsOnlyNormalMonstersOutrightAndRollsCritOnASecondDraw) {
    struct Case {
        const char* what;
        EnemyType type;
        float seckill;
        float crit;
        std::vector<float> draws;
        HitRoll expected;
        size_t drawsTaken;
    };
    // The elite and the boss have a kill chance of 1 and a first draw of 0, which would kill a
    // normal monster. That draw is still used up, so their crit comes from the second one: 0.9
    // misses a chance of 0.5 and 0.4 makes it.
    const Case cases[] = {
        {"a first draw below the kill chance kills",
         EnemyType::def,
         0.2f,
         0.5f,
         {0.1f, 0.0f},
         HitRoll::Kill,
         1},
        {"an elite is never killed outright", EnemyType::elite, 1, 0.5f, {0.0f, 0.9f}, HitRoll::Normal, 2},
        {"a boss is never killed outright", EnemyType::boss, 1, 0.5f, {0.0f, 0.4f}, HitRoll::Crit, 2},
        {"a draw equal to the chance is no kill",
         EnemyType::def,
         0.2f,
         0.5f,
         {0.2f, 0.49f},
         HitRoll::Crit,
         2},
        {"a draw equal to the crit chance is no crit",
         EnemyType::def,
         0,
         0.5f,
         {0.7f, 0.5f},
         HitRoll::Normal,
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a source of its own, so draws left over from one case cannot leak into
        // the next.
        platform::RandomSource random(1);
        random.ScriptFloats(c.draws);
        EXPECT_EQ(RollHit(&random, c.seckill, c.crit, c.type), c.expected);
        // What was scripted less what is left is the number of draws taken. A roll that took one
        // draw more or less would shift the draws of the hits after it.
        EXPECT_EQ(c.draws.size() - random.ScriptedFloatsLeft(), c.drawsTaken);
    }
    // With no random source there is nothing to draw from, and even chances of 1 give a normal
    // hit.
    EXPECT_EQ(RollHit(nullptr, 1, 1, EnemyType::def), HitRoll::Normal);
}

// ---------------------------------------------------------------------------------------------------
// Hits in the scene.

constexpr const char* kLine = "Skill/Kaltor/Kaltor_Line";
constexpr const char* kTrace = "Skill/Kaltor/Kaltor_Trace";

// One launch per case checks the whole chain: the attack handed to Launch, the hero's copied
// bonuses, the two draws, the blow on the monster, the leech and the blade's end.
TEST_F(BladeTest, AStraightBladeHitDealsTheRuleWithTheHerosCopiesAndRollsWithTheirChances) {
    hero->copies.Damage_Enemy = 3.7f;
    hero->copies.Damage_Boss = 11.2f;
    hero->copies.Damage_Ground = 1.5f;
    hero->copies.Damage_Near = 2.2f;
    // The sheet's chances are not the ones this kind rolls with.
    SetInfo::Seckill.Set(0);
    // With the sheet at 0, the crit on a draw of 0.1 and the kill in the cases below can come only
    // from the hero's copies.
    SetInfo::Crit.Set(0);
    struct Case {
        const char* what;
        EnemyType type;
        float seckill;
        float crit;
        std::vector<float> draws;
        int kills;
        int damage;  // -1: no blow
        bool isCrit;
    };
    // The launch attack of 40.9 counts as 40, and the bonuses 3.7, 1.5 and 2.2 as 3, 1 and 2, so a
    // normal monster takes 46. The boss takes 11 in place of 3, which makes 54. The kill scripts a
    // single draw because the roll stops there.
    const Case cases[] = {
        {"a plain hit", EnemyType::def, 0, 0, {0.5f, 0.5f}, 0, 40 + 3 + 1 + 2, false},
        {"a critical hit", EnemyType::def, 0, 0.3f, {0.5f, 0.1f}, 0, 40 + 3 + 1 + 2, true},
        {"an outright kill", EnemyType::def, 0.3f, 0, {0.1f}, 1, -1, false},
        {"a boss is struck, not killed", EnemyType::boss, 1, 0, {0.0f, 0.5f}, 0, 40 + 11 + 1 + 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        hero->copies.Seckill = c.seckill;
        hero->copies.Crit = c.crit;
        // The hero outlives the cases, so his count of leeches has to start again for each of
        // them.
        hero->leeches = 0;
        FakeMonster& m = Monster({0, 0, 4}, c.type);
        Frames(1);
        random().ScriptFloats(c.draws);
        auto* blade = Launch<KaltorLine>(kLine, 40.9f, {0, 1, 0});
        ASSERT_NE(blade, nullptr);
        EXPECT_TRUE(RunUntil([&] { return m.hits() > 0; }, 1));
        // The extra frames give a second blow time to show up, and give the pool time to put the
        // blade away for the check on activeSelf below.
        Frames(3);
        EXPECT_EQ(m.secKills, c.kills);
        // A kill arrives through SecKill, which adds to secKills and leaves blows empty. Reading
        // blows[0] here would run past the end of the vector.
        if (c.damage < 0) {
            EXPECT_TRUE(m.blows.empty());
        } else {
            ASSERT_EQ(m.blows.size(), 1u);
            EXPECT_EQ(m.blows[0].damage, c.damage);
            EXPECT_EQ(m.blows[0].crit, c.isCrit);
        }
        // The hero leeches once for each blade that hits, and an outright kill counts as a hit.
        EXPECT_EQ(hero->leeches, 1);
        EXPECT_EQ(random().ScriptedFloatsLeft(), 0u);
        EXPECT_FALSE(blade->gameObject().activeSelf()) << "a straight blade ends at its first hit";
        // The monsters of all cases stand on the same spot, so this one has to be gone before the
        // next blade flies.
        engine.scene().Destroy(m.gameObject());
        Frames(1);
    }
}

TEST_F(BladeTest, AStraightBladeFliesOneUnitAFrameForTwoSecondsAndFreezesWhileLoading) {
    // A yaw of 90 turns the blade from +z to +x. Ten frames at one unit each take x from 1 to 11,
    // while y and z stay as launched.
    auto* blade = Launch<KaltorLine>(kLine, 10, {1, 1, 2}, 90);
    ASSERT_NE(blade, nullptr);
    platform::Transform& t = blade->transform();
    Frames(10);
    ExpectNear(t.position(), {11, 1, 2});
    // Per frame, not per second: half the time scale leaves the step as it is.
    engine.time().SetTimeScale(0.5f);
    // Ten more frames take x from 11 to 21. A step scaled by time would have reached 16.
    Frames(10);
    ExpectNear(t.position(), {21, 1, 2});
    engine.time().SetTimeScale(1);
    gm->Loading(true);
    Frames(10);
    ExpectNear(t.position(), {21, 1, 2});
    gm->Loading(false);
    // Its life runs on through the loading: 20 frames at full and 10 at half speed are gone, 1.58 s
    // of the 2 are left.
    Seconds(1.5);
    // About 0.42 s were used before this wait and 1.5 s in it, so the blade is 1.92 s old and
    // still flying. The next 0.15 s take it past 2 s.
    EXPECT_TRUE(blade->gameObject().activeSelf());
    EXPECT_FALSE(blade->retired());
    Seconds(0.15);
    EXPECT_TRUE(blade->retired());
    // retired() turns true at the moment the life ends, but the object is switched off by the pool
    // some frames later.
    Frames(2);
    EXPECT_FALSE(blade->gameObject().activeSelf()) << "back in the pool";
}

TEST_F(BladeTest, AHomingBladeWaitsAQuarterSecondThenStrikesAMonsterOffItsLine) {
    // The monster stands 45 degrees off the blade's +z heading, so a blade that did not steer
    // would pass it by.
    FakeMonster& m = Monster({5, 0, 5});
    // The hero needs his target before the launch, because the blade has already taken it over
    // when Launch returns.
    Aim();
    auto* blade = Launch<KaltorLight>(kTrace, 30, {0, 2, 0});
    ASSERT_NE(blade, nullptr);
    EXPECT_EQ(blade->target.get(), &m.gameObject());
    Frames(1);
    EXPECT_EQ(blade->movespeed, 0) << "it does not set off before it fires";
    EXPECT_TRUE(RunUntil([&] { return m.hits() > 0; }, 2));
    EXPECT_EQ(m.hits(), 1);
    EXPECT_TRUE(blade->retired());
}

TEST_F(BladeTest, ABigBladePiercesImpalePlusTwoMonstersAndThenGoesBackToThePool) {
    struct Case {
        int impale;
        int hit;
    };
    // The blade strikes one monster more than Puncture says. A pierce of 2 gives a Puncture of 3
    // and four hits, while 0 and -3 both end at the lower bound of 1 and give two hits.
    for (Case c : {Case{0, 2}, Case{2, 4}, Case{-3, 2}}) {
        SCOPED_TRACE(::testing::Message() << "pierce " << c.impale);
        hero->copies.Equi_Impale = c.impale;
        std::vector<FakeMonster*> row;
        // The row runs from z = 6 to z = 26 in steps of 4. At 0.6 a frame the last one is reached
        // in about 45 frames, well within the blade's life, so it is the pierce count that stops
        // the blade and not its range.
        for (int i = 0; i < 6; ++i) row.push_back(&Monster({0, 0, 6.0f + 4.0f * static_cast<float>(i)}));
        Frames(1);
        auto* blade = Launch<KaltorWeight>("Skill/Kaltor/Kaltor_Weight_2", 25, {0, 0, 0});
        ASSERT_NE(blade, nullptr);
        EXPECT_EQ(blade->Puncture, std::max(1, c.impale + 1));
        EXPECT_TRUE(RunUntil([&] { return blade->retired(); }, 1.3));
        int struck = 0;
        for (FakeMonster* m : row) struck += m->hits() > 0 ? 1 : 0;
        EXPECT_EQ(struck, c.hit);
        // The monsters struck must be the first ones in the row, with one blow each. Passing
        // through a monster that stays alive must not strike it again.
        for (int i = 0; i < 6; ++i) EXPECT_EQ(row[static_cast<size_t>(i)]->hits(), i < c.hit ? 1 : 0) << i;
        Frames(2);
        EXPECT_FALSE(blade->gameObject().activeSelf());
        for (FakeMonster* m : row) engine.scene().Destroy(m->gameObject());
        Frames(1);
    }
}

TEST_F(BladeTest, ABigBladeEndsAfterItsLifeAndFliesPointSixAFrame) {
    auto* blade = Launch<KaltorWeight>("Skill/Kaltor/Kaltor_Weight_0", 25, {0, 0, 0});
    ASSERT_NE(blade, nullptr);
    // Ten frames at 0.6 a frame make 6 units along +z.
    Frames(10);
    ExpectNear(blade->transform().position(), {0, 0, 6});
    // Together with the ten frames above this makes about 1.17 s, still within the blade's life.
    // The following 0.1 s brings it to about 1.27 s, past its end.
    Seconds(1.0);
    EXPECT_FALSE(blade->retired());
    Seconds(0.1);
    EXPECT_TRUE(blade->retired());
}

// The blade's life ends at once: monsters reported in the same physics step after the last hit a
// blade may deal are not struck, although the pool only puts the blade away in a later frame.
TEST_F(BladeTest, APooledBladeStrikesNoMoreOnceItsLifeEndedEvenInTheSameStep) {
    PlayerMessage::Equi_Impale = 0;  // two hits
    std::vector<FakeMonster*> crowd;
    // The three stand side by side at the same z, 0.4 apart, so the blade meets them together and
    // a third hit could follow the second within one step.
    for (float x : {-0.4f, 0.0f, 0.4f}) crowd.push_back(&Monster({x, 0, 5}));
    Frames(1);
    auto* big = Launch<KaltorWeight>("Skill/Kaltor/Kaltor_Weight_1", 25, {0, 0, 0});
    ASSERT_NE(big, nullptr);
    EXPECT_TRUE(RunUntil([&] { return big->retired(); }, 1.3));
    // Running on after the end lets a late hit show in the counts.
    Frames(3);
    int struck = 0;
    for (FakeMonster* m : crowd) struck += m->hits();
    EXPECT_EQ(struck, 2);

    std::vector<FakeMonster*> pair;
    // The crowd is still in the scene, so the pair stands 20 units to the side, where the second
    // blade meets nobody else.
    for (float x : {-0.2f, 0.2f}) pair.push_back(&Monster({x + 20, 0, 5}));
    Frames(1);
    auto* line = Launch<KaltorLine>(kLine, 10, {20, 1, 0});
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(RunUntil([&] { return line->retired(); }, 1));
    Frames(3);
    // A straight blade has one hit to deal. Which of the two takes it depends on the order of the
    // contacts, so the test looks at the sum.
    EXPECT_EQ(pair[0]->hits() + pair[1]->hits(), 1);
}

// A blade that ended early is put away and handed out again; the end of its first flight must not
// end the second one.
TEST_F(BladeTest, ATimerOfAnEarlierUseDoesNothingAfterTheBladeWasHandedOutAgain) {
    FakeMonster& m = Monster({0, 0, 3});
    Frames(1);
    auto* first = Launch<KaltorLine>(kLine, 10, {0, 1, 0});
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(RunUntil([&] { return m.hits() > 0; }, 1));
    Frames(2);
    ASSERT_FALSE(first->gameObject().activeSelf());
    // This sets the two launches more than half a second apart, so the end planned for the first
    // flight falls within the first 1.5 s of the second.
    Seconds(0.5);
    // The second flight starts at z = -10 and heads toward -z, away from the monster at z = 3, so
    // that no hit can end it early.
    auto* second = Launch<KaltorLine>(kLine, 10, {0, 1, -10}, 180);
    ASSERT_EQ(second, first) << "the pool hands the same blade out again";
    // The first flight would have ended about 2 s after it began; the second began later.
    Seconds(1.5);
    EXPECT_FALSE(second->retired());
    EXPECT_TRUE(second->gameObject().activeSelf());
    // The second flight is now 2.1 s old, so its own timer must have ended it. Ignoring the old
    // timer must not switch off the new one.
    Seconds(0.6);
    EXPECT_TRUE(second->retired());
}

TEST_F(BladeTest, TheEndOfAnEarlierFlightDoesNotEndABladeHandedOutAgainBeforeItFires) {
    // A homing blade fires after a quarter second and its flight ends 2 s later. This one is taken
    // away by someone else (a cleared pool does this) right after it fired, and handed out again just
    // before the end of that first flight would have come.
    auto* blade = Launch<KaltorLight>(kTrace, 10, {0, 2, 0});
    ASSERT_NE(blade, nullptr);
    // The blade fires at 0.25 s, which shows as a movespeed of 1, and the end of this flight is
    // then due at about 2.25 s.
    Seconds(0.3);
    ASSERT_EQ(blade->movespeed, 1);
    // The blade goes straight to the pool without a call to Retire(), so its own ending has not
    // run when it is handed out again.
    pool->CollectObject(blade->gameObject(), 0);
    Frames(2);
    ASSERT_FALSE(blade->gameObject().activeSelf());
    // The relaunch comes at about 2.18 s: 0.3 s, two frames and 1.85 s. The old end at 2.25 s
    // therefore falls before the second flight fires at about 2.43 s, and the check 0.2 s after
    // the relaunch sees both facts.
    Seconds(1.85);
    auto* again = Launch<KaltorLight>(kTrace, 10, {5, 2, 0});
    ASSERT_EQ(again, blade) << "the pool hands the same blade out again";
    Seconds(0.2);
    EXPECT_FALSE(again->retired()) << "the first flight's end came due during the second";
    EXPECT_EQ(again->movespeed, 0) << "not fired yet";
    Seconds(0.1);
    EXPECT_EQ(again->movespeed, 1);
    // The second flight is now 2.2 s old and due to end at 2.25 s, a quarter second of waiting
    // plus 2 s of flight. The last 0.2 s carry it past that.
    Seconds(1.9);
    EXPECT_FALSE(again->retired());
    Seconds(0.2);
    EXPECT_TRUE(again->retired());
}

// ---------------------------------------------------------------------------------------------------
// Bouncing blades.

TEST_F(BladeTest, ABouncingBladeHitsBouncePlusOneMonstersLosingATenthEachTime) {
    // Cut to 10, this bonus makes the first blow 47 + 10 = 57.
    hero->copies.Damage_Enemy = 10.9f;
    struct Case {
        int bounces;
        std::vector<int> blows;
    };
    // 47 gives products that are not whole numbers, so each cut is visible: trunc(1 × 57),
    // trunc(0.9 × (42 + 10)), trunc(0.8 × (37 + 10)).
    const Case cases[] = {{0, {57}}, {2, {57, 46, 37}}};
    // The number of blows is the bounces plus one. The second case gives 57, then 0.9 × 52 = 46.8
    // cut to 46, then 0.8 × 47 = 37.6 cut to 37.
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "bounces " << c.bounces);
        hero->copies.Equi_Bounce_Enemy = c.bounces;
        // The monsters of all cases write into this one list, so the blows of the case before have
        // to go first.
        blowsInOrder.clear();
        std::vector<FakeMonster*> group{&Monster({0, 0, 6}), &Monster({3, 0, 8}), &Monster({-3, 0, 8})};
        Frames(1);
        // Without a target the blade would fly straight out and return, and the list of blows
        // would stay empty.
        Aim();
        auto* blade = Launch<KaltorCycle>("Skill/Kaltor/Kaltor_Cycle_4", 47, {0, 2, 0.7f});
        ASSERT_NE(blade, nullptr);
        EXPECT_TRUE(RunUntil([&] { return blade->retired(); }, 6));
        // Comparing the whole list checks the order, the sizes and the number of blows at once, so
        // one bounce too many would fail here too.
        EXPECT_EQ(blowsInOrder, c.blows);
        Frames(2);
        EXPECT_FALSE(blade->gameObject().activeSelf());
        for (FakeMonster* m : group) engine.scene().Destroy(m->gameObject());
        // The target was one of the monsters just destroyed, so the next case picks its own
        // through Aim().
        hero->target = {};
        Frames(1);
    }
}

TEST_F(BladeTest, ABouncingBladeGoesOnToTheNextMonsterAndSkipsTheDead) {
    // Five bounces are more than the three monsters need, so the blade does not run out of hits
    // before it reaches the far one.
    hero->copies.Equi_Bounce_Enemy = 5;
    FakeMonster& near = Monster({0, 0, 6});
    FakeMonster& dead = Monster({2, 0, 7});
    FakeMonster& far = Monster({4, 0, 8});
    near.diesOnHit = true;
    Frames(1);
    Aim();
    auto* blade = Launch<KaltorCycle>("Skill/Kaltor/Kaltor_Cycle_0", 20, {0, 2, 0.7f});
    ASSERT_NE(blade, nullptr);
    Seconds(0.35);
    // The list is gathered before the middle monster dies, so it still holds that monster.
    // Skipping it therefore has to be decided later, as the blade goes on from one entry to the
    // next.
    ASSERT_EQ(blade->enemis.size(), 3u) << "the three monsters within 10 of the hero's target, each once";
    // The middle one dies before the blade gets there.
    dead.gameObject().SetTag("Finish");
    EXPECT_TRUE(RunUntil([&] { return far.hits() > 0; }, 3));
    // The near monster takes the tag "Finish" from its first blow. With bounces left over, a
    // second hit here would mean that the blade went back to a dead one.
    EXPECT_EQ(near.hits(), 1);
    EXPECT_EQ(dead.hits(), 0);
}

TEST_F(BladeTest, ABouncingBladeWithNothingAroundFliesStraightForASecondAndComesBack) {
    auto* blade = Launch<KaltorCycle>("Skill/Kaltor/Kaltor_Cycle_0", 20, {0, 2, 1});
    ASSERT_NE(blade, nullptr);
    float farthest = 0;
    EXPECT_TRUE(RunUntil(
        [&] {
            // The farthest point has to be noted during the flight, since the blade is back near
            // its start by the time it retires.
            farthest = std::max(farthest, blade->transform().position().z);
            return blade->retired();
        },
        8));
    // A second at a unit a frame from where it fired.
    EXPECT_NEAR(farthest, 61, 2);
    // The blade ends on coming within kHomeReach of the hero, not at his exact position, and the
    // half unit allows for its last step.
    EXPECT_LT(platform::Distance(blade->transform().position(), Vec3(0, 2, 0)),
              KaltorCycle::kHomeReach + 0.5f);
}

TEST_F(BladeTest, StraightBigAndBouncingBladesFreezeWhileTheGameIsLoading) {
    FakeMonster& m = Monster({0, 0, 8});
    Frames(1);
    Aim();
    hero->copies.Equi_Bounce_Enemy = 3;
    // The straight and the big blade fly 20 units to either side, clear of the monster, so that a
    // hit cannot end them before the freeze.
    auto* line = Launch<KaltorLine>(kLine, 10, {20, 1, 0});
    auto* big = Launch<KaltorWeight>("Skill/Kaltor/Kaltor_Weight_3", 10, {-20, 0, 0});
    auto* bouncing = Launch<KaltorCycle>("Skill/Kaltor/Kaltor_Cycle_3", 10, {0, 2, 1});
    ASSERT_TRUE(line && big && bouncing);
    Seconds(0.4);  // the bouncing blade is on its way to the monster
    ASSERT_FALSE(bouncing->enemis.empty());
    gm->Loading(true);
    // The positions are noted one frame into the loading, so a move made in the frame where it
    // begins does not count.
    Frames(1);
    const std::array<Vec3, 3> before{line->transform().position(), big->transform().position(),
                                     bouncing->transform().position()};
    Frames(20);
    ExpectNear(line->transform().position(), before[0]);
    ExpectNear(big->transform().position(), before[1]);
    ExpectNear(bouncing->transform().position(), before[2]);
    gm->Loading(false);
    Frames(5);
    // The bouncing blade must pick up its flight after the loading, not stay stuck where it was
    // frozen.
    EXPECT_GT(platform::Distance(bouncing->transform().position(), before[2]), 0.5f);
    (void)m;
}

// ---------------------------------------------------------------------------------------------------
// Orbiting blades.

class OrbitingBladeTest : public BladeTest {
protected:
    // The size of 1 has to be in the hero's copies before Init, which leaves the weapon with a
    // single blade. Blade() relies on that list not being empty.
    OrbitingBladeTest() {
        hero->copies.Equi_Kaltor_Size = 1;
        weapon = &heroObject->AddComponent<WeaponLight>();
        weapon->Init(static_cast<int>(WeaponType::Light), 2);
        Frames(1);
    }
    KaltorFlier& Blade() { return *weapon->kaltorL.front().get(); }
    WeaponLight* weapon = nullptr;
};

TEST_F(OrbitingBladeTest, StrikesItsTargetFliesBackAndSettlesOnItsSlot) {
    ASSERT_EQ(weapon->kaltorL.size(), 1u);
    FakeMonster& m = Monster({0, 0, 6});
    Frames(1);
    Aim();
    weapon->StartAttack(0);
    EXPECT_EQ(Blade().status, KaltorStatus::attack);
    EXPECT_TRUE(RunUntil([&] { return m.hits() > 0; }, 2));
    // The hero's attack is 100 and his bonuses are left at their defaults, so half of it arrives
    // as 50.
    EXPECT_EQ(m.blows.at(0).damage, 50) << "half the hero's attack";
    EXPECT_EQ(Blade().status, KaltorStatus::back);
    // After its first hit the blade sets off by itself whenever it rests with a target. Clearing
    // the target lets it settle, and keeps the hit count at 1 to the end.
    hero->target = {};
    EXPECT_TRUE(RunUntil([&] { return Blade().status == KaltorStatus::idle; }, 3));
    Frames(120);
    // It trails its moving slot around the ring, at the slot's height above the hero.
    const Vec3 at = Blade().transform().position();
    // The height is left out here, so this measures the distance from the hero on the ground
    // plane, and the next line checks the height alone.
    EXPECT_LT(glm::length(Vec3(at.x, 0, at.z)), Blade().radius + 0.1f);
    EXPECT_NEAR(at.y, 1, 0.05f);
    EXPECT_EQ(Blade().status, KaltorStatus::idle);
    EXPECT_EQ(m.hits(), 1);
}

TEST_F(OrbitingBladeTest, RelaunchesByItselfOnlyAfterItsFirstHit) {
    FakeMonster& m = Monster({0, 0, 6});
    Frames(1);
    Aim();
    Frames(30);
    EXPECT_EQ(Blade().status, KaltorStatus::idle) << "a blade that never hit waits for a volley";
    weapon->StartAttack(0);
    EXPECT_TRUE(RunUntil([&] { return m.hits() == 1; }, 2));
    // There is no second StartAttack, so the second hit must come from the blade's own relaunch.
    // The hero keeps his target throughout.
    EXPECT_TRUE(RunUntil([&] { return m.hits() == 2; }, 4))
        << "resting again with a target, it goes by itself";
}

TEST_F(OrbitingBladeTest, ALaunchWhileOutOrFlyingBackIsIgnored) {
    FakeMonster& m = Monster({0, 0, 6});
    Frames(1);
    Aim();
    weapon->StartAttack(0);
    Frames(5);
    const Vec3 out = Blade().transform().position();
    Blade().Init(0, Vec3(0.0f), platform::kIdentityRotation);
    EXPECT_EQ(Blade().status, KaltorStatus::attack);
    // The status would read attack after a restart as well. The running timer is what shows that
    // the second Init was turned away.
    EXPECT_GT(Blade().mtimer, 0) << "not restarted";
    EXPECT_TRUE(Finite(out));
    (void)m;
}

TEST_F(OrbitingBladeTest, StrikesNothingWhileTheHeroIsDead) {
    FakeMonster& m = Monster({0, 0, 6});
    Frames(1);
    Aim();
    weapon->StartAttack(0);
    // The hero dies with the blade already sent out, so it is not enough to refuse launches: a
    // blade in flight must deal nothing either.
    hero->dead = true;
    Seconds(1.5);
    EXPECT_EQ(m.hits(), 0);
}

// ---------------------------------------------------------------------------------------------------
// Flying-blade behaviours that content uses.

TEST_F(BladeTest, AThunderBladeOnItsRingStrikesForTwiceTheSheetsAttackThenRests) {
    platform::GameObject& o = engine.scene().CreateObject("thunder");
    auto& box = o.AddComponent<platform::BoxCollider>();
    box.isTrigger = true;
    box.size = {1, 2, 1};
    auto& thunder = o.AddComponent<ThunderKaltor>();
    thunder.Init(0, 1, 3);
    o.transform().SetPosition({3, 1, 0});
    FakeMonster& first = Monster({3, 0, 0});
    // Both monsters fit into the one-unit box at the same time, so a blade that stayed armed after
    // its first strike would hit the second as well.
    FakeMonster& second = Monster({3, 0, 0.2f});
    Frames(3);
    ASSERT_EQ(first.hits() + second.hits(), 1) << "one strike, then a rest";
    const FakeMonster& struck = first.hits() ? first : second;
    EXPECT_EQ(struck.blows.at(0).damage, 200);
    EXPECT_FALSE(struck.blows.at(0).crit);
    EXPECT_FALSE(thunder.armed);
    Seconds(0.35);
    EXPECT_TRUE(thunder.armed);
    // It circles the hero on its ring.
    Seconds(5);
    const Vec3 at = o.transform().position();
    // Height is checked apart from the ring: 3 is the radius given to Init, and the tolerance
    // leaves room for the blade trailing behind its place.
    EXPECT_NEAR(glm::length(Vec3(at.x, 0, at.z)), 3, 0.6f);
    EXPECT_NEAR(at.y, 1, 1e-3f);
}

TEST_F(BladeTest, ABobbingBladeShowsWhileItFliesAndGoesBackWhenItStops) {
    platform::GameObject& holder = engine.scene().CreateObject("holder");
    platform::GameObject& o = engine.scene().CreateObject("bob", &holder.transform());
    o.transform().SetLocalPosition({0, 1, 0});
    platform::GameObject& blade = engine.scene().CreateObject("blade", &o.transform());
    platform::GameObject& trail = engine.scene().CreateObject("trail", &o.transform());
    // Both parts start hidden, so the blade can become visible only through MoveByKaltor.
    blade.SetActive(false);
    trail.SetActive(false);
    auto& bob = o.AddComponent<MoveUpDown>();
    bob.minus = 0.5f;
    bob.add = 1;
    bob.blade = &blade;
    bob.trail = &trail;
    bob.MoveByKaltor(true, false);
    EXPECT_TRUE(blade.activeSelf());
    EXPECT_FALSE(trail.activeSelf()) << "the trail only when asked";
    // The limits start outside the range of the motion, so the first frame replaces both.
    float low = 10, high = -10;
    for (int i = 0; i < 150; ++i) {
        Frames(1);
        low = std::min(low, o.transform().localPosition().y);
        high = std::max(high, o.transform().localPosition().y);
    }
    EXPECT_NEAR(low, 1.3f, 0.02f);
    EXPECT_NEAR(high, 1.8f, 0.02f);
    bob.MoveByKaltor(false, false);
    ExpectNear(o.transform().localPosition(), {0, 1, 0});
    EXPECT_FALSE(blade.activeSelf());
    // Further frames show that the bobbing has really stopped, and that the blade was not just
    // moved back once.
    Frames(5);
    ExpectNear(o.transform().localPosition(), {0, 1, 0});
}

TEST_F(BladeTest, ADecorativeBladeDartsAtAMonsterNearItsTargetAndComesBack) {
    platform::GameObject& around = engine.scene().CreateObject("around");
    platform::GameObject& foe = engine.scene().CreateObject("foe");
    foe.transform().SetPosition({0, 0, 4});
    platform::GameObject& o = engine.scene().CreateObject("parabola");
    o.transform().SetPosition({0, 0, 2});
    auto& p = o.AddComponent<parabola>();
    p.target = &around;
    p.enemy = &foe;
    // The foe is 4 units from the centre and so within reach. Moved to 40 later on, it is out of
    // reach and the blade keeps circling.
    p.attackdistance = 5;
    Frames(1);
    EXPECT_GE(p.r, 1);
    EXPECT_LE(p.r, 3.1f);
    // The step gets larger as the ring gets smaller: a radius of 1 gives 300 and a radius of 3
    // gives 100.
    EXPECT_NEAR(p.step, (4 - p.r) * 100, 1e-3f);
    EXPECT_EQ(p.state, parabola::Striking) << "the first strike comes at once";
    EXPECT_TRUE(RunUntil([&] { return p.state == parabola::Returning; }, 3));
    EXPECT_LT(platform::Distance(o.transform().position(), foe.transform().position()), 0.25f);
    EXPECT_TRUE(RunUntil([&] { return p.state == parabola::Circling; }, 3));
    // A monster far from the target draws no strike.
    foe.transform().SetPosition({0, 0, 40});
    Seconds(3);
    EXPECT_EQ(p.state, parabola::Circling);
    EXPECT_NEAR(platform::Distance(o.transform().position(), Vec3(0.0f)), p.r, 0.3f);
}

// ---------------------------------------------------------------------------------------------------
// Facing without NaN.

TEST(BladeSteering, APointWithoutDirectionKeepsTheFacing) {
    const platform::Quat facing = platform::YawRotation(30);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Once the height is dropped, none of these leaves a usable heading: two are zero or close to
    // it, one points straight up and one holds a NaN. The old facing must come back unchanged.
    for (const Vec3& dir : {Vec3(0.0f), Vec3(0, 5, 0), Vec3(nan, 0, 1), Vec3(0, 1e-9f, 0)}) {
        SCOPED_TRACE(::testing::Message() << dir.x << " " << dir.y << " " << dir.z);
        EXPECT_TRUE(SameRotation(FlatLookRotation(dir, facing), facing));
    }
    EXPECT_TRUE(SameRotation(SafeLookRotation(Vec3(0.0f), facing), facing));
    // Dropping the height of 3 leaves a heading along +z, which is the identity rotation and not
    // an upward tilt.
    EXPECT_TRUE(SameRotation(FlatLookRotation(Vec3(0, 3, 2), facing), platform::kIdentityRotation));
    ExpectNear(DirectionOr(Vec3(0.0f), Vec3(1, 0, 0)), {1, 0, 0});
    ExpectNear(DirectionOr(Vec3(nan, 0, 0), Vec3(0, 0, 1)), {0, 0, 1});
    // A usable direction comes back with length 1, so the 4 becomes 1, and the fallback is
    // ignored.
    ExpectNear(DirectionOr(Vec3(0, 0, 4), Vec3(1, 0, 0)), {0, 0, 1});
}

TEST_F(BladeTest, TurningTowardsItsOwnPositionLeavesATransformFinite) {
    platform::GameObject& o = engine.scene().CreateObject("mover");
    o.transform().SetPosition({1, 2, 3});
    o.transform().SetRotation(platform::YawRotation(45));
    FacePoint(o.transform(), {1, 2, 3});
    // The two turn amounts are infinity and NaN. Neither may reach the rotation, because a NaN
    // there would spread to whatever is computed from it afterwards.
    SteerTowards(o.transform(), {1, 2, 3}, 1.85f / 0.0f);
    SteerTowards(o.transform(), {1, 2, 3}, 0.0f / 0.0f);
    MoveToward(o.transform(), {1, 2, 3}, 5);
    EXPECT_TRUE(Finite(o.transform().rotation()));
    EXPECT_TRUE(Finite(o.transform().position()));
    EXPECT_NEAR(platform::YawDegrees(o.transform().rotation()), 45, 1e-3f);

    // A circling blade with no ring, sitting on the hero's middle.
    platform::GameObject& t = engine.scene().CreateObject("thunder");
    auto& thunder = t.AddComponent<ThunderKaltor>();
    // With a radius of 0 the blade's place on the ring is the centre itself, so there is no
    // direction to move or face along.
    thunder.Init(0, 1, 0);
    t.transform().SetPosition(heroObject->transform().position() + Vec3(0, 1, 0));
    Frames(5);
    EXPECT_TRUE(Finite(t.transform().rotation()));
    EXPECT_TRUE(Finite(t.transform().position()));
}

TEST_F(OrbitingBladeTest, StaysFiniteThroughAWholeFlightAndItsSettlingOnTheSlot) {
    FakeMonster& m = Monster({0, 0, 5});
    Frames(1);
    Aim();
    weapon->StartAttack(0);
    bool finite = true;
    RunUntil(
        [&] {
            // The flag stays false once a frame has failed, so a NaN that lasts one frame in
            // mid-flight is still caught at the end.
            finite =
                finite && Finite(Blade().transform().position()) && Finite(Blade().transform().rotation());
            // Clearing the target after the hit keeps the blade from setting off again, so the run
            // can end with it idle on its slot.
            if (m.hits() > 0) hero->target = {};
            return m.hits() > 0 && Blade().status == KaltorStatus::idle;
        },
        4);
    EXPECT_TRUE(finite);
    EXPECT_EQ(Blade().status, KaltorStatus::idle);
}

// ---------------------------------------------------------------------------------------------------
// Curves and bobbing.

TEST(BezierUtils, EveryOrderAgreesWithTheGeneralCurve) {
    const Vec3 a(0, 0, 0), b(1, 2, 0), c(3, 2, 1), d(4, 0, 2);
    for (float t : {0.0f, 0.25f, 0.5f, 0.9f, 1.0f}) {
        SCOPED_TRACE(t);
        const std::vector<Vec3> two{a, b}, three{a, b, c}, four{a, b, c, d};
        ExpectNear(BezierUtils::CalculateLineBezierPoint(t, a, b), BezierUtils::Bezier(two, t));
        // Despite its name, this function takes three control points, so it is compared with the
        // general curve over three.
        ExpectNear(BezierUtils::CalculateCubicBezierPoint(t, a, b, c), BezierUtils::Bezier(three, t));
        ExpectNear(BezierUtils::CalculateFourPointBezierPoint(t, a, b, c, d), BezierUtils::Bezier(four, t));
    }
    // The weights at one half are 1/4, 1/2 and 1/4, so x is 0.5 × 1 + 0.25 × 3 = 1.25.
    ExpectNear(BezierUtils::CalculateCubicBezierPoint(0.5f, a, b, c), {1.25f, 1.5f, 0.25f});
    // An empty list of points gives the origin.
    ExpectNear(BezierUtils::Bezier(std::vector<Vec3>{}, 0.5f), Vec3(0.0f));
}

TEST(BezierUtils, ListsLeaveOutTheStartAndEndOnTheLastPoint) {
    const Vec3 a(0, 0, 0), b(2, 0, 0), c(2, 0, 2), d(0, 0, 2);
    const auto line = BezierUtils::GetLineBeizerList(4, a, b);
    ASSERT_EQ(line.size(), 4u);
    // Four points lie at t = 1/4, 2/4, 3/4 and 1, so the first is at x = 0.5 and the last is b
    // itself.
    ExpectNear(line[0], {0.5f, 0, 0});
    ExpectNear(line[3], b);
    EXPECT_EQ(BezierUtils::GetCubicBeizerList(20, a, b, c).size(), 20u);
    ExpectNear(BezierUtils::GetFourPointBeizerList(3, a, b, c, d).back(), d);
    EXPECT_TRUE(BezierUtils::GetLineBeizerList(0, a, b).empty());
    // A curve of high order stays finite where factorials would overflow a float.
    std::vector<Vec3> many(60, Vec3(1, 1, 1));
    // Sixty points make a curve of order 59, and 59! is about 1e80, far above the float maximum of
    // about 3.4e38. Since all the points are equal and the weights add up to 1, the result must be
    // that same point.
    const Vec3 mid = BezierUtils::Bezier(many, 0.5f);
    EXPECT_TRUE(std::isfinite(mid.x));
    EXPECT_NEAR(mid.x, 1, 1e-3f);
}

TEST(BladeSteering, PingPongRisesAndFalls) {
    struct Case {
        float t, length, expected;
    };
    // The value climbs to the length and falls back, repeating after twice the length: 2.25 with a
    // length of 1 is 0.25 into the second round. A length of 0 gives 0 instead of a division by
    // zero, and -0.5 wraps to 1.5, which is 0.5 on the way down.
    for (Case c : {Case{0, 1, 0}, Case{0.5f, 1, 0.5f}, Case{1, 1, 1}, Case{1.5f, 1, 0.5f}, Case{2, 1, 0},
                   Case{2.25f, 1, 0.25f}, Case{3, 2, 1}, Case{1, 0, 0}, Case{-0.5f, 1, 0.5f}}) {
        SCOPED_TRACE(::testing::Message() << c.t << " " << c.length);
        EXPECT_NEAR(PingPong(c.t, c.length), c.expected, 1e-5f);
    }
}

}  // namespace
}  // namespace kaltor::testing
