/*
 * Drives the loot rules from a kill or an opened chest to the plan of entries they return, and
 * reads ids, counts, paths and positions from that plan; hooks are connected only where placing
 * itself is checked. The rules are static and keep their state in memory and in saved counters, so
 * the fixture resets the first and starts from a fresh save for the second. Scripted rolls pin the
 * exact edge of a chance, while many seeded draws check sets and frequencies. The last fixtures
 * replay a whole session and hold the ids made against the game's item table.
 */
#include "loot/drop_manager.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <numeric>
#include <set>
#include <string>
#include <vector>

#include "core/time_manager.h"
#include "loot/drop_pieces.h"
#include "progress/equipment_manager.h"
#include "progress/player_message.h"
#include "progress/save_keys.h"
#include "progress/set_info_fixture.h"
#include "support/content_files.h"
#include "support/scene_rig.h"

namespace kaltor {
namespace {

using platform::DateTime;
// Fed in as levels, amounts and counters to show that the arithmetic stops at the range's end
// instead of overflowing.
constexpr int kIntMax = std::numeric_limits<int>::max();
// Fixed, so the statistical checks below see the same draws in every run and cannot fail now and
// then.
constexpr int kSeed = 20260302;

// Item ids are read by decimal digits: the ten-thousands give the family, the two digits after it
// the variant, the last one the quality. 30101 is family 3, variant 1, quality 1; 40503 is family
// 4, variant 5, quality 3.
int Family(int id) {
    return id / 10000;
}
int Variant(int id) {
    return id / 100 % 100;
}
int Quality(int id) {
    return id % 10;
}

// `times` pickups of `face`, then one of `rest` when there is one.
std::vector<int> Repeat(int times, int face, int rest = 0) {
    // `times` must not be negative, as the cast would turn it into a huge size. The parentheses
    // pick the constructor taking a size and a value. Repeat(8, 62, 4) gives eight 62s and a 4,
    // together 500.
    std::vector<int> pieces(static_cast<size_t>(times), face);
    if (rest > 0) pieces.push_back(rest);
    return pieces;
}

// A fresh save, an engine with seeded random numbers and a wall clock the test moves by hand, and
// drop rules that remember nothing of an earlier run.
class DropRulesTest : public SetInfoTest, public testing::SceneRig {
protected:
    // The default seed lets gtest build the fixture without arguments, while the session test
    // further down passes its own seed.
    explicit DropRulesTest(int seed = kSeed)
        : SceneRig({.content = false,
                    .seed = seed,
                    .manualClockAt = *DateTime::ParseIso("2026-03-02T09:00:00", 0)}) {
        DropManager::ResetRun();
    }
    // This body runs before the base classes are torn down. Listeners and hooks may hold
    // references to a test's local variables, so they have to be gone before another test makes
    // the static rules call them.
    ~DropRulesTest() override {
        DropManager::ResetRun();
        DropManager::EnemyDieAction.Clear();
        DropManager::hooks = {};
    }

    void Advance(double seconds) { clock->Advance(seconds); }

    // A kill that is not one of the sure drops, and whose level is far below the hero's.
    int NormalKillUnsure(int level) {
        // Kills 10, 60, 200 and 500 drop without a chance test, so the counter is lifted past them
        // all. It is left alone from 1000 on and simply counts further with each kill.
        if (SetInfo::EnemyKillCount() < 1000) SetInfo::EnemyKillCount.Set(1000);
        return DropManager::GetDropID(level, 0, 1000);
    }
    // The tenth normal kill, which always drops.
    int NormalKillSure(int level) {
        // The counter is set back on every call, because the kill itself raises it to 10 and the
        // next one would no longer be a sure drop.
        SetInfo::EnemyKillCount.Set(9);
        return DropManager::GetDropID(level, 0, 1000);
    }

    // Returns the set of qualities seen. Comparing it with an exact set checks both directions:
    // nothing outside the allowed qualities turned up, and each allowed one did.
    static std::set<int> QualitiesOf(const std::function<int()>& draw, int times = 400) {
        std::set<int> seen;
        for (int i = 0; i < times; ++i) seen.insert(Quality(draw()));
        return seen;
    }
    // Keeps the order of the plan. The chest tests rely on that when they take the first piece of
    // equipment as the pet and the last as the main item.
    static std::vector<DropEntry> OfKind(const DropPlan& plan, DropKind kind) {
        std::vector<DropEntry> found;
        for (const DropEntry& e : plan)
            if (e.kind == kind) found.push_back(e);
        return found;
    }
    static std::vector<int> Counts(const std::vector<DropEntry>& entries) {
        std::vector<int> counts;
        for (const DropEntry& e : entries) counts.push_back(e.count);
        return counts;
    }
    // The drop id is built from the room: room 4 gives 1005 + 400000 = 401005. Two boss deaths in
    // the same room therefore count as the same boss, and only the first of them is a first kill.
    // The height of 1.5 is there to show that scattering leaves it unchanged.
    static EnemyDeath Death(EnemyType type, int level, int room = 1, KillAmounts amounts = {}) {
        EnemyDeath d;
        d.type = type;
        d.level = level;
        d.room = room;
        d.dropId = 1005 + room * 100000;
        d.position = {10.0f, 1.5f, -4.0f};
        d.amounts = amounts;
        return d;
    }
};

// --- The quality draw ------------------------------------------------------------------------------

TEST_F(DropRulesTest, RaisedLowerBoundCutsAwayTheLowQualities) {
    struct Case {
        // `add` cuts that many chances off the low end of the 614. Quality 0 holds 401 of them, so
        // 401 removes it; 541 = 401 + 140 removes quality 1 as well, 601 = 541 + 60 quality 2, 611
        // quality 3 and 613 quality 4. A larger value still leaves quality 5, and a negative one
        // behaves like 0 as far as the set shows.
        int add;
        std::set<int> qualities;
    };
    const Case cases[] = {
        {-50, {0, 1, 2, 3, 4, 5}},
        {0, {0, 1, 2, 3, 4, 5}},
        {400, {0, 1, 2, 3, 4, 5}},
        {401, {1, 2, 3, 4, 5}},
        {541, {2, 3, 4, 5}},
        {601, {3, 4, 5}},
        {611, {4, 5}},
        {613, {5}},
        {640, {5}},
        {kIntMax, {5}},
    };
    // In 20000 draws about 33 of the rarest quality are expected, so a set without it means a
    // changed rule and not bad luck.
    for (const Case& c : cases) {
        std::set<int> seen;
        // Enough draws that even the 1-in-614 quality shows up.
        for (int i = 0; i < 20000; ++i) seen.insert(DropManager::GetWeight(c.add));
        EXPECT_EQ(seen, c.qualities) << "add " << c.add;
    }
}

TEST_F(DropRulesTest, QualitiesComeWithTheTablesOdds) {
    // add 0: 401, 140, 60, 10, 2 and 1 chances in 614; add 400: 1, 140, 60, 10, 2, 1 in 214.
    struct Case {
        int add;
        std::vector<double> chances;
    };
    const Case cases[] = {
        {0, {401 / 614.0, 140 / 614.0, 60 / 614.0, 10 / 614.0, 2 / 614.0, 1 / 614.0}},
        {400, {1 / 214.0, 140 / 214.0, 60 / 214.0, 10 / 214.0, 2 / 214.0, 1 / 214.0}},
    };
    constexpr int kDraws = 200000;
    for (const Case& c : cases) {
        // Seven slots for qualities 0 to 6, so that a black item would be counted and reported by
        // the check below. `at` throws on anything beyond.
        std::vector<int> counts(7, 0);
        for (int i = 0; i < kDraws; ++i) ++counts.at(static_cast<size_t>(DropManager::GetWeight(c.add)));
        EXPECT_EQ(counts[6], 0) << "black is never drawn";
        for (size_t q = 0; q < c.chances.size(); ++q) {
            const double expected = c.chances[q] * kDraws;
            // Allows five standard deviations, with the square root of the expected count standing
            // in for one, plus 1 for very small counts. Quality 5 at add 0 expects 200000 / 614,
            // about 326, and may be off by about 91.
            EXPECT_NEAR(counts[q], expected, 5 * std::sqrt(expected) + 1)
                << "add " << c.add << " quality " << q;
        }
    }
}

// --- Normal monsters -------------------------------------------------------------------------------

TEST_F(DropRulesTest, SureKillsDropWithoutAChanceTest) {
    // The engine's next number is forced to 99: a chance test would fail on it. On a sure kill no
    // chance is drawn, so it is the variant's draw that takes it (clamped to the top variant).
    for (int killsBefore : {9, 59, 199, 499}) {
        SetInfo::EnemyKillCount.Set(killsBefore);
        // A chance roll of 99 would fail the 3-in-100 test, so an item in spite of it proves that
        // no chance was drawn.
        random().Script({99});
        const int id = DropManager::GetDropID(3, 0, 1000);
        EXPECT_GE(id, DropManager::kLowestEquipmentId) << "kill " << killsBefore + 1;
        // The forced 99 lies beyond the variants and is clamped to the last one: 5 for family 4,
        // which has six, and 2 for the others, which have three.
        EXPECT_EQ(Variant(id), Family(id) == 4 ? 5 : 2) << "kill " << killsBefore + 1;
        EXPECT_EQ(SetInfo::EnemyKillCount(), killsBefore + 1);
    }
    // The kills right after a sure one, the 11th, 61st and 501st, together with the 12th, must go
    // through the chance test again.
    for (int killsBefore : {10, 11, 60, 499 + 1}) {
        SetInfo::EnemyKillCount.Set(killsBefore);
        random().Script({99});
        EXPECT_EQ(DropManager::GetDropID(3, 0, 1000), 0) << "kill " << killsBefore + 1;
        EXPECT_EQ(random().ScriptedIntsLeft(), 0u) << "the chance test took the forced number";
    }
}

TEST_F(DropRulesTest, ChanceTestByLevelGapAndTheDaysDrops) {
    struct Case {
        int heroLevel, monsterLevel, dropsToday, roll;
        bool drops;
    };
    // The gap is the hero's level minus the monster's. At 12 against 10 it is 2 and the day's
    // drops do not matter, even at 50; at 13 against 10 it is 3 and the number of drops today
    // picks the chance. Each pair of rolls sits on both sides of the edge: with 3 in 100, a 2
    // drops and a 3 does not.
    const Case cases[] = {
        {12, 10, 50, 2, true}, {12, 10, 50, 3, false},  // near the hero's level: 3 in 100
        {3, 10, 50, 2, true},                           // a monster above the hero counts as near
        {13, 10, 4, 2, true},  {13, 10, 4, 3, false},   // the day's first five drops: 3 in 100
        {13, 10, 5, 2, true},  {13, 10, 9, 3, false},   // then 3 in 200
        {13, 10, 10, 0, true}, {13, 10, 10, 1, false},  // from the tenth: 1 in 200
    };
    for (const Case& c : cases) {
        SetInfo::PlayerLevel.Set(c.heroLevel);
        SetInfo::EnemyDropCount.Set(c.dropsToday);
        random().Script({c.roll});
        const int id = NormalKillUnsure(c.monsterLevel);
        EXPECT_EQ(id >= DropManager::kLowestEquipmentId, c.drops)
            << "hero " << c.heroLevel << " monster " << c.monsterLevel << " drops " << c.dropsToday
            << " roll " << c.roll;
        // Only a kill that drops raises the day's counter. Counting misses as well would make
        // drops rarer after a few kills.
        EXPECT_EQ(SetInfo::EnemyDropCount(), c.dropsToday + (c.drops ? 1 : 0));
    }
}

TEST_F(DropRulesTest, NormalDropsThinOutAsTheDaysDropsGrow) {
    struct Case {
        int dropsToday;
        double chance;
    };
    constexpr int kKills = 40000;
    // Level 30 against monsters of level 5 is a gap of 25, which keeps the near-level chance out
    // and leaves the day's drops to decide.
    SetInfo::PlayerLevel.Set(30);
    for (const Case& c : {Case{4, 0.03}, Case{5, 0.015}, Case{10, 0.005}}) {
        int dropped = 0;
        for (int i = 0; i < kKills; ++i) {
            // Set again before each kill, since a drop raises the counter and would carry the rest
            // of the loop into the next, rarer band.
            SetInfo::EnemyDropCount.Set(c.dropsToday);
            if (NormalKillUnsure(5) > 0) ++dropped;
        }
        // The expected counts are 1200, 600 and 200 with tolerances of about 173, 122 and 71. The
        // three ranges do not overlap, so a kill judged by a neighbouring band is noticed.
        const double expected = c.chance * kKills;
        EXPECT_NEAR(dropped, expected, 5 * std::sqrt(expected)) << "drops today " << c.dropsToday;
    }
}

TEST_F(DropRulesTest, NormalDropQualityIsCappedByTheMonstersLevel) {
    // The quality draw can reach 5 at add 0, so the small sets come from the cap: 0 up to level
    // 14, 1 from level 15 and still 1 at level 60.
    EXPECT_EQ(QualitiesOf([&] { return NormalKillSure(1); }), (std::set<int>{0}));
    EXPECT_EQ(QualitiesOf([&] { return NormalKillSure(14); }), (std::set<int>{0}));
    EXPECT_EQ(QualitiesOf([&] { return NormalKillSure(15); }), (std::set<int>{0, 1}));
    EXPECT_EQ(QualitiesOf([&] { return NormalKillSure(60); }), (std::set<int>{0, 1}));
}

TEST_F(DropRulesTest, KillAndDropCountersStopAtTheIntRangesEnd) {
    SetInfo::EnemyKillCount.Set(kIntMax);
    SetInfo::EnemyDropCount.Set(kIntMax);
    // The kill number is far beyond the sure drops, so a chance is drawn, and 0 passes in every
    // band. The item has to be made and both counters must stay where they are, as one more step
    // would overflow.
    random().Script({0});  // the chance test passes
    EXPECT_GT(DropManager::GetDropID(1, 0, 1000), 0);
    EXPECT_EQ(SetInfo::EnemyKillCount(), kIntMax);
    EXPECT_EQ(SetInfo::EnemyDropCount(), kIntMax);
}

// --- Elites --------------------------------------------------------------------------------------

TEST_F(DropRulesTest, ElitesDropFromLevelTenOnEveryKill) {
    // Levels 1 and 9 lie below the limit, and 200 kills at each must yield nothing. From level 10
    // on, the loop below expects an item from each single kill.
    for (int level : {1, 9}) {
        for (int i = 0; i < 200; ++i)
            ASSERT_EQ(DropManager::GetDropID(level, 1, 2000), 0) << "level " << level;
    }
    std::set<int> families, ringVariants;
    for (int level : {10, 40}) {
        std::set<int> qualities;
        for (int i = 0; i < 400; ++i) {
            const int id = DropManager::GetDropID(level, 1, 2000);
            ASSERT_GE(id, DropManager::kLowestEquipmentId);
            qualities.insert(Quality(id));
            families.insert(Family(id));
            if (Family(id) == 4) ringVariants.insert(Variant(id));
        }
        // The largest value in the ordered set, so this checks that quality is capped at 2 at both
        // levels and that the cap is really reached.
        EXPECT_EQ(*qualities.rbegin(), 2) << "level " << level;
    }
    // Elites draw from all three equipment families and from all six ring variants, but never a
    // pet, which would be family 5.
    EXPECT_EQ(families, (std::set<int>{2, 3, 4}));
    EXPECT_EQ(ringVariants, (std::set<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(SetInfo::EnemyKillCount(), 0) << "only normal kills are counted";
    EXPECT_EQ(SetInfo::EnemyDropCount(), 0);
}

// --- Bosses --------------------------------------------------------------------------------------

TEST_F(DropRulesTest, BossFirstKillDrawsHighAndIsCappedByLevel) {
    struct Case {
        int level;
        std::set<int> qualities;
    };
    // Level 8 draws with add 640: always quality 5 before the cap of 3.
    const Case cases[] = {{3, {1, 2}}, {5, {2, 3}}, {8, {3}}, {17, {3}}, {18, {4}}, {kIntMax, {4}}};
    // Every draw uses a new id, because a boss counts as a first kill only once. Reusing one would
    // slip in the later draws and spoil the sets.
    int bossId = 300000;
    for (const Case& c : cases) {
        std::set<int> seen;
        for (int i = 0; i < 300; ++i) {
            ++bossId;
            // Asking does not mark the boss as killed; the draw between the two checks does.
            ASSERT_TRUE(DropManager::isFirst(bossId));
            seen.insert(Quality(DropManager::GetDropID(c.level, 2, bossId)));
            ASSERT_FALSE(DropManager::isFirst(bossId));
        }
        // Quality 0 is missing at every level, because the raised lower bound cuts it off, and the
        // upper end comes from a cap that grows with the level: 2 at level 3, 3 at levels 5 to 17,
        // 4 from level 18. The huge level must end at the same cap without overflowing.
        EXPECT_EQ(seen, c.qualities) << "level " << c.level;
    }
}

TEST_F(DropRulesTest, BossGivesTwoImprovedDrawsADayAfterItsFirstKill) {
    constexpr int kBoss = 1601001;
    constexpr int kLevel = 30;  // add 700 for the improved draws: quality 5, capped at 4
    // Kill 1 is the first kill, kills 2 and 3 use up the two improved draws. That is why the drop
    // count is 2 after three kills, while the kill record is 1 and stays 1 afterwards.
    for (int kill = 1; kill <= 3; ++kill)
        EXPECT_EQ(Quality(DropManager::GetDropID(kLevel, 2, kBoss)), 4) << "kill " << kill;
    EXPECT_EQ(SetInfo::GetBossKillTime(kBoss), 1);
    EXPECT_EQ(SetInfo::GetBossDropCount(kBoss), 2);
    std::set<int> plain;
    for (int kill = 0; kill < 50; ++kill) {
        const int id = DropManager::GetDropID(kLevel, 2, kBoss);
        ASSERT_GE(id, DropManager::kLowestEquipmentId) << "every boss kill yields an item";
        plain.insert(Quality(id));
    }
    // The plain table gives quality 0 in 401 of 614 draws, so fifty kills without one are
    // practically impossible unless the improved draw is still in use.
    EXPECT_TRUE(plain.count(0)) << "spent improved draws fall back to the plain table";
    EXPECT_EQ(SetInfo::GetBossDropCount(kBoss), 2);
    EXPECT_EQ(SetInfo::GetBossKillTime(kBoss), 1);
    // Read from the store itself, not through the accessors, to show that the counts are saved.
    // The default of -1 tells a missing key from a saved 0.
    EXPECT_EQ(store->GetInt(save_keys::BossKillTime(kBoss), -1), 1);
    EXPECT_EQ(store->GetInt(save_keys::BossDropCount(kBoss), -1), 2);

    // The next day's first start resets the improved draws.
    SetInfo::BossDrop.Set(0);
    DropManager::ResetRun();
    DropManager::InitBossDrop(kBoss);
    EXPECT_EQ(SetInfo::GetBossDropCount(kBoss), 0);
    EXPECT_EQ(Quality(DropManager::GetDropID(kLevel, 2, kBoss)), 4);
    EXPECT_EQ(SetInfo::GetBossDropCount(kBoss), 1);
}

TEST_F(DropRulesTest, DaysFirstStartResetsTheBossCountsOnce) {
    std::vector<int> bosses;
    for (int i = 0; i < DropManager::maxBoss; ++i) bosses.push_back(1009 + (i + 1) * 100000);
    for (int id : bosses) SetInfo::SetBossDropCount(id, 2);

    for (size_t i = 0; i < bosses.size(); ++i) {
        // The flag may be set only once the last boss is through. If the first one set it and the
        // run broke off there, the bosses after it would keep yesterday's counts.
        EXPECT_EQ(SetInfo::BossDrop(), 0) << "the day's reset is done only after the last boss";
        DropManager::InitBossDrop(bosses[i]);
    }
    EXPECT_EQ(SetInfo::BossDrop(), 1);
    for (int id : bosses) EXPECT_EQ(SetInfo::GetBossDropCount(id), 0);

    // Another start the same day: the spent draws stay spent.
    for (int id : bosses) SetInfo::SetBossDropCount(id, 2);
    // With the flag at 1 a new run must leave the counts alone; otherwise restarting the game
    // would hand out the improved draws again.
    DropManager::ResetRun();
    for (int id : bosses) DropManager::InitBossDrop(id);
    for (int id : bosses) EXPECT_EQ(SetInfo::GetBossDropCount(id), 2);
}

TEST_F(DropRulesTest, BossResetOfTheDayCoversEveryBossItSetsUp) {
    // A run that sets up fewer bosses than the world has leaves the day's reset open for the next
    // start.
    SetInfo::SetBossDropCount(101009, 2);
    // Only one boss is set up, fewer than `maxBoss`, so the flag stays 0. After a restart the same
    // boss is reset once more, which is why its count is 0 below although it was set to 2 again.
    DropManager::InitBossDrop(101009);
    EXPECT_EQ(SetInfo::BossDrop(), 0);
    SetInfo::SetBossDropCount(101009, 2);
    DropManager::ResetRun();
    DropManager::InitBossDrop(101009);
    EXPECT_EQ(SetInfo::GetBossDropCount(101009), 0);

    // More bosses than expected: the run that does the day's reset resets all of them, also those
    // set up after the flag was set.
    DropManager::ResetRun();
    SetInfo::BossDrop.Set(0);
    // Two more than the number after which the flag is set. The last two are set up with the flag
    // already at 1, so the run has to remember that it is the one doing the reset.
    const int bosses = DropManager::maxBoss + 2;
    for (int i = 0; i < bosses; ++i) SetInfo::SetBossDropCount(1009 + i * 100000, 2);
    for (int i = 0; i < bosses; ++i) DropManager::InitBossDrop(1009 + i * 100000);
    EXPECT_EQ(SetInfo::BossDrop(), 1);
    for (int i = 0; i < bosses; ++i)
        EXPECT_EQ(SetInfo::GetBossDropCount(1009 + i * 100000), 0) << "boss " << i;
}

// --- Chest equipment and pets ----------------------------------------------------------------------

TEST_F(DropRulesTest, ChestEquipmentQualityByLevel) {
    struct Case {
        const char* what;
        // A plain function pointer, so that both chest rules go through the same loop. The levels
        // in the table sit on the edges: small chests gain quality 2 at level 10, boss chests
        // quality 3 by level 9 and quality 4 at level 10.
        int (*draw)(int);
        int level;
        std::set<int> qualities;
    };
    const Case cases[] = {
        {"small chest", DropManager::GetEnemyBoxEquip, 1, {1}},
        {"small chest", DropManager::GetEnemyBoxEquip, 9, {1}},
        {"small chest", DropManager::GetEnemyBoxEquip, 10, {1, 2}},
        {"boss chest", DropManager::GetBossBoxEquip, 3, {1, 2}},
        {"boss chest", DropManager::GetBossBoxEquip, 4, {1, 2}},
        {"boss chest", DropManager::GetBossBoxEquip, 9, {1, 2, 3}},
        {"boss chest", DropManager::GetBossBoxEquip, 10, {1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        std::set<int> seen;
        // The rarest quality expected here is 4 in the boss chest, with at least 2 of 213 chances
        // once quality 0 is cut off. That makes some 47 or more hits in 5000 draws.
        for (int i = 0; i < 5000; ++i) {
            const int id = c.draw(c.level);
            ASSERT_GE(id, DropManager::kLowestEquipmentId) << c.what;
            seen.insert(Quality(id));
        }
        EXPECT_EQ(seen, c.qualities) << c.what << " level " << c.level;
    }
}

TEST_F(DropRulesTest, BossChestExtraIsMissingOneTimeInFour) {
    constexpr int kDraws = 8000;
    int none = 0;
    std::set<int> qualities;
    for (int i = 0; i < kDraws; ++i) {
        const int id = DropManager::GetBossBoxEquip2(5);
        if (id == 0) {
            ++none;
        } else {
            ASSERT_GE(id, DropManager::kLowestEquipmentId);
            qualities.insert(Quality(id));
        }
    }
    // The spread of a yes-or-no draw: 2000 misses are expected, one standard deviation is about 39
    // and five of them allow about 194 either way.
    EXPECT_NEAR(none, kDraws / 4.0, 5 * std::sqrt(kDraws * 0.25 * 0.75));
    EXPECT_EQ(qualities, (std::set<int>{1, 2, 3}));
}

TEST_F(DropRulesTest, BossChestExtraDrawsItsFamilyBeforeItsChance) {
    // The family is drawn even when nothing drops: the same seed then gives the same later numbers
    // whether or not the extra was there.
    DropManager::SeedRandomTool(77);
    // A second generator with the same seed replays the numbers the rules should be using. The two
    // stay in step only if the rules draw the same number of times in the same order, so one draw
    // too many or too few breaks the comparisons that follow.
    platform::SeededRandom reference(77);
    for (int i = 0; i < 200; ++i) {
        const int family = reference.Next(2, 5);
        const bool none = reference.Next(0, 4) == 3;
        // Quality is drawn only when there is an extra. The variant has no line here because it
        // comes from the engine's random numbers and does not advance this sequence.
        if (!none) reference.Next(0, 614);  // the quality
        const int id = DropManager::GetBossBoxEquip2(5);
        ASSERT_EQ(id == 0, none) << "draw " << i;
        if (!none) {
            ASSERT_EQ(Family(id), family) << "draw " << i;
        }
    }
}

TEST_F(DropRulesTest, PetsAreFourVariantsWithARareBlueOne) {
    struct Case {
        int roll, variant, pet;
    };
    // The first number decides the quality, with 95 to 99 giving 1; the second is the variant. 95
    // and 3 give 50000 + 3 * 100 + 1 = 50301, while 94 is just below the edge and gives quality 0.
    for (const Case& c : {Case{95, 3, 50301}, Case{94, 0, 50000}, Case{99, 1, 50101}, Case{0, 2, 50200}}) {
        random().Script({c.roll, c.variant});
        EXPECT_EQ(DropManager::getPet(1), c.pet) << "roll " << c.roll;
    }
    constexpr int kDraws = 20000;
    std::map<int, int> seen;
    for (int i = 0; i < kDraws; ++i) ++seen[DropManager::getPet(1)];
    int blue = 0;
    for (const auto& [pet, count] : seen) {
        EXPECT_TRUE(Family(pet) == 5 && Variant(pet) <= 3 && Quality(pet) <= 1) << pet;
        if (Quality(pet) == 1) blue += count;
    }
    // Four variants in two qualities make eight pets. The rarest, one blue variant, is expected
    // about 250 times in 20000 draws.
    EXPECT_EQ(seen.size(), 8u);
    EXPECT_NEAR(blue, 0.05 * kDraws, 5 * std::sqrt(0.05 * 0.95 * kDraws));
}

TEST_F(DropRulesTest, HandedInSourceTakesOverFromTheEngines) {
    platform::RandomSource own(1);
    own.Script({95, 3});
    random().Script({0, 0});
    // The two sources are scripted differently so that the pet tells which one was asked. The
    // engine's two zeros must still be there for the second call.
    DropManager::UseRandom(&own);
    EXPECT_EQ(DropManager::getPet(1), 50301);
    // Null returns the rules to the engine's source. It has to happen before `own` goes out of
    // scope, as the rules would otherwise hold a pointer to a destroyed object.
    DropManager::UseRandom(nullptr);
    EXPECT_EQ(DropManager::getPet(1), 50000);
}

// --- Amounts and pickups ---------------------------------------------------------------------------

TEST(DropAmountsTest, PerKillAmountsByTypeAndLevel) {
    struct Case {
        EnemyType type;
        int level;
        bool coin, gem, stone;
        KillAmounts expected;
    };
    // The three flags say which kinds are given, and a kind not given has amount 0. Leaving out
    // the stones raises coins by half as much again on top of double: 270 becomes 675 and 520
    // becomes 1300. Level 9 gets no such raise, although it has no stones either. The last row
    // must stop at the integer limit.
    const Case cases[] = {
        {EnemyType::def, 25, true, true, true, {270, 25, 25}},
        {EnemyType::def, 25, true, true, false, {675, 25, 0}},  // no stones: coins x 2.5
        {EnemyType::def, 9, true, false, false, {90, 0, 0}},    // below level 10 no coin bonus
        {EnemyType::def, 7, true, true, true, {70, 7, 5}},
        {EnemyType::elite, 10, true, true, true, {520, 20, 20}},
        {EnemyType::elite, 10, true, true, false, {1300, 20, 0}},
        {EnemyType::boss, 12, true, true, true, {18100, 60, 120}},
        {EnemyType::boss, 12, false, true, true, {0, 60, 120}},
        {EnemyType::boss, kIntMax, true, true, false, {kIntMax, kIntMax, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DropManager::KillAmountsFor(c.type, c.level, c.coin, c.gem, c.stone), c.expected)
            << "type " << static_cast<int>(c.type) << " level " << c.level << " stones " << c.stone;
    }
}

TEST(DropAmountsTest, PickupsAddUpToTheAmount) {
    using Pieces = std::vector<int>;
    struct Case {
        const char* rule;
        Pieces (*split)(int);
        int amount;
        Pieces expected;
    };
    // These two capture nothing, so the unary plus below can turn them into the plain function
    // pointers the tables hold.
    const auto bossChest = [](int amount) { return ChestCoinPieces(amount, true); };
    const auto normalChest = [](int amount) { return ChestCoinPieces(amount, false); };
    // A larger amount uses larger pieces, with what is left over as a last one: 2345 is 4 * 500 +
    // 345, 18100 is 3 * 5000 + 3100 and 999999 is 10 * 99999 + 9. Normal chests split into eight:
    // 500 / 8 is 62 with 4 over, which makes nine pieces. Zero and negative amounts give no pieces
    // at all.
    const Case cases[] = {
        {"coins", TieredPieces, 99, {99}},
        {"coins", TieredPieces, 100, {100}},
        {"coins", TieredPieces, 270, {100, 100, 70}},
        {"coins", TieredPieces, 2345, {500, 500, 500, 500, 345}},
        {"coins", TieredPieces, 18100, {5000, 5000, 5000, 3100}},
        {"coins", TieredPieces, 250000, {50000, 50000, 50000, 50000, 50000}},
        {"coins", TieredPieces, 999999, Repeat(10, 99999, 9)},
        {"coins", TieredPieces, 0, {}},
        {"coins", TieredPieces, -5, {}},
        {"chest gems", TieredPieces, 15, {15}},
        {"chest gems", TieredPieces, 125, {100, 25}},
        {"gems", KillGemPieces, 499, {499}},
        {"gems", KillGemPieces, 500, {100, 100, 100, 100, 100}},
        {"gems", KillGemPieces, 730, {100, 100, 100, 100, 100, 100, 100, 30}},  // the 30 are not lost
        {"gems", KillGemPieces, 1505, Repeat(10, 150, 5)},
        {"boss chest coins", +bossChest, 10000, Repeat(10, 1000)},
        {"boss chest coins", +bossChest, 14, {14}},
        {"chest coins", +normalChest, 500, Repeat(8, 62, 4)},
        {"chest coins", +normalChest, 3200, {400, 400, 400, 400, 400, 400, 400, 400}},
    };
    for (const Case& c : cases) EXPECT_EQ(c.split(c.amount), c.expected) << c.rule << " of " << c.amount;

    const std::pair<const char*, Pieces (*)(int)> rules[] = {{"tiered", TieredPieces},
                                                             {"gems", KillGemPieces},
                                                             {"boss chest coins", +bossChest},
                                                             {"chest coins", +normalChest}};
    for (int amount : {1, 7, 99, 101, 4999, 5000, 99999, 100000, 123456789, kIntMax}) {
        for (const auto& [rule, split] : rules) {
            const Pieces pieces = split(amount);
            // The 0LL makes the sum run in long long, so pieces that added up to more than the
            // integer limit would be seen and not overflow.
            EXPECT_EQ(std::accumulate(pieces.begin(), pieces.end(), 0LL), amount) << rule << " of " << amount;
            // Ten equal pieces and one remainder at most, however large the amount, which keeps
            // the number of pickups in the scene small.
            EXPECT_LE(pieces.size(), 11u) << rule << " of " << amount;
        }
    }
}

// --- What a kill leaves --------------------------------------------------------------------------

TEST_F(DropRulesTest, BossKillLeavesChestItemMaterialAndItsAmounts) {
    const KillAmounts amounts = DropManager::KillAmountsFor(EnemyType::boss, 12, true, true, true);
    const EnemyDeath death = Death(EnemyType::boss, 12, 3, amounts);
    const DropPlan plan = DropManager::PlanEnemyDeath(death);

    // Ends the test early if the plan is too short for the entries read by index below.
    ASSERT_GE(plan.size(), 7u);
    const DropEntry& chest = plan[0];
    EXPECT_EQ(chest.kind, DropKind::chest);
    EXPECT_TRUE(chest.boss);
    EXPECT_EQ(chest.level, 12);
    // The chest carries the kill's full coin amount as input for filling it later. It does not
    // replace the coin pickups, which add up to the same 18100 further down.
    EXPECT_EQ(chest.count, 18100);
    EXPECT_EQ(chest.position, death.position);
    EXPECT_GE(Quality(chest.id), 1);
    EXPECT_LE(Quality(chest.id), 4);

    // First kill of a level-12 boss: add 760 gives quality 5, capped at 3.
    EXPECT_EQ(plan[1].kind, DropKind::equipment);
    EXPECT_EQ(Quality(plan[1].id), 3);
    EXPECT_EQ(plan[1].templatePath, "Drop/Equipment_3");
    EXPECT_EQ(plan[1].count, 1);

    EXPECT_EQ(Counts(OfKind(plan, DropKind::coin)), (std::vector<int>{5000, 5000, 5000, 3100}));
    EXPECT_EQ(Counts(OfKind(plan, DropKind::gem)), (std::vector<int>{60}));
    EXPECT_EQ(Counts(OfKind(plan, DropKind::stone)), (std::vector<int>{120}));
    for (const DropEntry& e : OfKind(plan, DropKind::gem)) EXPECT_EQ(e.id, DropManager::kGemId);
    for (const DropEntry& e : OfKind(plan, DropKind::stone)) EXPECT_EQ(e.id, DropManager::kStoneId);
    for (const DropEntry& e : plan) {
        // The chest is left out because it stands exactly where the boss died. The other entries
        // are scattered by up to 2 units in x and z and keep the height.
        if (e.kind == DropKind::chest) continue;
        EXPECT_LE(std::fabs(e.position.x - death.position.x), 2.0f);
        EXPECT_LE(std::fabs(e.position.z - death.position.z), 2.0f);
        EXPECT_EQ(e.position.y, death.position.y);
    }
}

TEST_F(DropRulesTest, KillPlanKeepsTheOrderOfTheRules) {
    // Ranks of the kinds in the order a normal kill makes them, and a boss kill.
    const std::map<DropKind, int> normal = {{DropKind::equipment, 0}, {DropKind::material, 1},
                                            {DropKind::chest, 2},     {DropKind::coin, 3},
                                            {DropKind::gem, 4},       {DropKind::stone, 5}};
    const std::map<DropKind, int> boss = {{DropKind::chest, 0},    {DropKind::equipment, 1},
                                          {DropKind::material, 2}, {DropKind::coin, 3},
                                          {DropKind::gem, 4},      {DropKind::stone, 5}};
    // 2345 coins make five pickups, so the order is checked with repeated kinds too. Equal ranks
    // next to each other are allowed, falling ones are not.
    const KillAmounts amounts{2345, 40, 30};
    std::set<DropKind> seen;
    for (int i = 0; i < 300; ++i) {
        Advance(200);  // the monster chest is due again
        SetInfo::EnemyKillCount.Set(9);
        for (EnemyType type : {EnemyType::def, EnemyType::boss}) {
            // Room 2, not 16: the first kill of the boss there puts a pet, which is of the
            // equipment kind, in front of the chest and would break the order listed above.
            const DropPlan plan = DropManager::PlanEnemyDeath(Death(type, 20, 2, amounts));
            const auto& rank = type == EnemyType::boss ? boss : normal;
            // Starts at 1 because each entry is compared with the one before it, so a plan with
            // one entry or none passes. `at` throws if a kind turns up that has no rank.
            for (size_t k = 1; k < plan.size(); ++k)
                ASSERT_LE(rank.at(plan[k - 1].kind), rank.at(plan[k].kind)) << "kill " << i;
            for (const DropEntry& e : plan) seen.insert(e.kind);
        }
    }
    EXPECT_EQ(seen.size(), 6u) << "every kind showed up";
}

TEST_F(DropRulesTest, MaterialsAreTheFourUpgradeMaterials) {
    struct Case {
        EnemyType type;
        double chance;  // normal monsters try one only after a 69-in-100 draw
    };
    constexpr int kKills = 6000;
    // A normal monster has to pass two draws, 0.69 * 0.2 = 0.138, so about 828 materials are
    // expected from 6000 kills; a boss passes only the second, which makes 1200.
    for (const Case& c : {Case{EnemyType::def, 0.69 * 0.2}, Case{EnemyType::boss, 0.2}}) {
        std::map<int, int> ids;
        std::set<int> counts;
        int dropped = 0;
        for (int i = 0; i < kKills; ++i) {
            const std::vector<DropEntry> mats =
                OfKind(DropManager::PlanEnemyDeath(Death(c.type, 5)), DropKind::material);
            ASSERT_LE(mats.size(), 1u);
            for (const DropEntry& m : mats) {
                ++dropped;
                ++ids[m.id];
                counts.insert(m.count);
                EXPECT_EQ(m.templatePath, "Drop/Mat");
            }
        }
        const double expected = c.chance * kKills;
        EXPECT_NEAR(dropped, expected, 5 * std::sqrt(expected)) << static_cast<int>(c.type);
        EXPECT_EQ(counts, (std::set<int>{2, 3, 4, 5}));
        ASSERT_EQ(ids.size(), 4u);
        EXPECT_EQ(ids.begin()->first, 10100);
        EXPECT_EQ(ids.rbegin()->first, 10103);
        // This one holds two shares of five and the other three one each. The 0.24 is 0.4 * 0.6,
        // the variance of a single draw.
        EXPECT_NEAR(ids[10103], 0.4 * dropped, 5 * std::sqrt(0.24 * dropped))
            << "ring dust is twice as common";
    }
}

TEST_F(DropRulesTest, RoomSixteenBossAddsAPetToItsFirstKillOnly) {
    const DropPlan first = DropManager::PlanEnemyDeath(Death(EnemyType::boss, 20, 16));
    ASSERT_GE(first.size(), 2u);
    EXPECT_EQ(first[0].kind, DropKind::equipment);
    EXPECT_EQ(Family(first[0].id), 5);
    EXPECT_EQ(first[0].templatePath, "Drop/Equipment_" + std::to_string(Quality(first[0].id)));
    EXPECT_EQ(first[1].kind, DropKind::chest);

    const DropPlan second = DropManager::PlanEnemyDeath(Death(EnemyType::boss, 20, 16));
    // The same room means the same drop id, so this is no longer a first kill and the plan starts
    // with the chest. The boss of room 15 below is a first kill but has no pet, so both conditions
    // are needed.
    EXPECT_EQ(second[0].kind, DropKind::chest);
    const DropPlan elsewhere = DropManager::PlanEnemyDeath(Death(EnemyType::boss, 20, 15));
    EXPECT_EQ(elsewhere[0].kind, DropKind::chest);
}

// --- The monster chest's clock -------------------------------------------------------------------

TEST_F(DropRulesTest, MonsterChestWaitsForItsClockButABossAlwaysLeavesOne) {
    // Each call is a kill, not just a look: when a chest is due, asking for it takes it and starts
    // the clock again.
    const auto chests = [&](EnemyType type) {
        return OfKind(DropManager::PlanEnemyDeath(Death(type, 5)), DropKind::chest).size();
    };
    // A fresh install: no monster chest in the first 160 seconds.
    EXPECT_EQ(chests(EnemyType::def), 0u);
    EXPECT_EQ(chests(EnemyType::boss), 1u);
    Advance(159);
    EXPECT_EQ(chests(EnemyType::elite), 0u);
    EXPECT_EQ(chests(EnemyType::boss), 1u);
    // Brings the time since the first kill to exactly 160 seconds, which already counts as due.
    Advance(1);
    const DropPlan due = DropManager::PlanEnemyDeath(Death(EnemyType::def, 7, 1, {300, 0, 0}));
    const std::vector<DropEntry> chest = OfKind(due, DropKind::chest);
    ASSERT_EQ(chest.size(), 1u);
    EXPECT_FALSE(chest[0].boss);
    EXPECT_EQ(chest[0].level, 7);
    EXPECT_EQ(chest[0].count, 300);
    EXPECT_EQ(Quality(chest[0].id), 1) << "a small chest below level 10";
    // Taken: the clock starts again.
    EXPECT_EQ(chests(EnemyType::def), 0u);
    Advance(159);
    EXPECT_EQ(chests(EnemyType::boss), 1u) << "a boss chest does not touch the clock";
    EXPECT_EQ(chests(EnemyType::def), 0u);
    Advance(1);
    EXPECT_EQ(chests(EnemyType::def), 1u);
}

TEST_F(DropRulesTest, FirstKillOfARunRestartsTheMonsterChestClock) {
    // Saved as 1000 seconds ago, the chest would be long due. The first kill of the run still
    // gives none and starts the clock from now; the restart at the end shows the same after
    // another 1000 seconds.
    TimeManager::WriteMoment(save_keys::kLastFreeDropBox, TimeManager::Now().AddSeconds(-1000));
    const auto chests = [&] {
        return OfKind(DropManager::PlanEnemyDeath(Death(EnemyType::def, 5)), DropKind::chest).size();
    };
    EXPECT_EQ(chests(), 0u);
    Advance(160);
    EXPECT_EQ(chests(), 1u);
    Advance(1000);
    DropManager::ResetRun();  // the game is started again
    EXPECT_EQ(chests(), 0u);
}

// --- Chests ---------------------------------------------------------------------------------------

TEST_F(DropRulesTest, ChestFillingByKindAndLevel) {
    struct Case {
        int heroLevel, coinArgument;
        bool boss;
        int dropCoin;
    };
    // A boss chest doubles its coin argument but holds at least 10000: 3000 would give 6000 and is
    // lifted, 8000 gives 16000. A normal chest ignores the argument and goes by the hero's level,
    // so 99999 changes nothing and a 0 can still reach the integer limit.
    const Case cases[] = {
        {0, 3000, true, 10000}, {0, 8000, true, 16000},  {0, kIntMax, true, kIntMax},
        {0, 3000, false, 500},  {3, 99999, false, 3200}, {kIntMax, 0, false, kIntMax},
    };
    for (const Case& c : cases) {
        SetInfo::PlayerLevel.Set(c.heroLevel);
        const ChestLoot chest = DropManager::FillChest(7, c.coinArgument, 30101, c.boss);
        EXPECT_EQ(chest.dropCoin, c.dropCoin) << "hero " << c.heroLevel << " coin " << c.coinArgument;
        EXPECT_EQ(chest.defID, 30101);
        EXPECT_EQ(chest.level, 7);
        EXPECT_EQ(chest.boss, c.boss);
        if (c.boss) {
            EXPECT_EQ(Family(chest.petId), 5);
        } else {
            EXPECT_EQ(chest.petId, 0);
        }
    }
}

TEST_F(DropRulesTest, OpenedBossChestGivesPetExtrasMainItemAndCoins) {
    std::set<size_t> extraCounts;
    for (int i = 0; i < 200; ++i) {
        const ChestLoot chest = DropManager::FillChest(5, 3000, DropManager::GetBossBoxEquip(5), true);
        const platform::Vec3 at{-3.0f, 0.5f, 8.0f};
        const DropPlan plan = DropManager::PlanChestOpen(chest, at);
        const std::vector<DropEntry> gear = OfKind(plan, DropKind::equipment);
        ASSERT_GE(gear.size(), 2u);
        EXPECT_EQ(gear.front().id, chest.petId);
        EXPECT_EQ(gear.front().templatePath, "Drop/Equipment_0");
        EXPECT_EQ(gear.back().id, chest.defID);
        // The pet at the front and the main item at the back are taken off, so what remains is the
        // number of extras. The assertion above keeps the unsigned subtraction from wrapping
        // around.
        extraCounts.insert(gear.size() - 2);
        for (size_t k = 1; k + 1 < gear.size(); ++k) {
            EXPECT_GE(Quality(gear[k].id), 1);
            EXPECT_LE(Quality(gear[k].id), 3);
        }
        // 3000 is below the boss minimum, so the chest holds 10000 and throws ten pickups of 1000.
        EXPECT_EQ(Counts(OfKind(plan, DropKind::coin)), std::vector<int>(10, 1000));
        for (const DropEntry& e : plan) {
            EXPECT_LE(std::fabs(e.position.x - at.x), 3.0f);
            EXPECT_LE(std::fabs(e.position.z - at.z), 3.0f);
            EXPECT_EQ(e.position.y, at.y);
        }
    }
    EXPECT_EQ(extraCounts, (std::set<size_t>{0, 1, 2, 3}));
}

TEST_F(DropRulesTest, OpenedChestThrowsOutOneOfKeyGemsOrExperience) {
    struct Case {
        int level;
        std::vector<int> gems;
        int exp;
    };
    // Gems and experience both come to five per level: 15 at level 3, 125 at level 25. The gems
    // are split into 100 and 25, but the experience stays in one pickup.
    for (const Case& c : {Case{3, {15}, 15}, Case{25, {100, 25}, 125}}) {
        std::set<DropKind> kinds;
        std::set<bool> normalChestExtra;
        for (int i = 0; i < 120; ++i) {
            const ChestLoot chest =
                DropManager::FillChest(c.level, 0, DropManager::GetEnemyBoxEquip(c.level), false);
            const DropPlan plan = DropManager::PlanChestOpen(chest, {});
            const std::vector<DropEntry> keys = OfKind(plan, DropKind::key);
            const std::vector<DropEntry> gems = OfKind(plan, DropKind::gem);
            const std::vector<DropEntry> exp = OfKind(plan, DropKind::exp);
            // Exactly one of the three groups is present. Groups are counted, not entries, since
            // the gems may lie in two pickups.
            ASSERT_EQ((keys.empty() ? 0 : 1) + (gems.empty() ? 0 : 1) + (exp.empty() ? 0 : 1), 1);
            for (const DropEntry& k : keys) {
                EXPECT_EQ(k.id, DropManager::kKeyId);
                EXPECT_EQ(k.count, 1);
                EXPECT_EQ(k.templatePath, "Drop/Key");
                kinds.insert(DropKind::key);
            }
            if (!gems.empty()) {
                EXPECT_EQ(Counts(gems), c.gems);
                kinds.insert(DropKind::gem);
            }
            if (!exp.empty()) {
                EXPECT_EQ(Counts(exp), std::vector<int>{c.exp});
                kinds.insert(DropKind::exp);
            }
            const std::vector<DropEntry> gear = OfKind(plan, DropKind::equipment);
            ASSERT_GE(gear.size(), 1u);
            EXPECT_EQ(gear.back().id, chest.defID);
            // Records whether there was a second piece of equipment; a set that ends with both
            // values shows that the extra falls sometimes and not every time.
            normalChestExtra.insert(gear.size() == 2);
            EXPECT_EQ(Counts(OfKind(plan, DropKind::coin)),
                      (std::vector<int>{62, 62, 62, 62, 62, 62, 62, 62, 4}));
        }
        EXPECT_EQ(kinds.size(), 3u) << "level " << c.level;
        EXPECT_EQ(normalChestExtra.size(), 2u) << "a normal chest's extra item falls only sometimes";
    }
}

// --- The death notification and the hooks ----------------------------------------------------------

TEST_F(DropRulesTest, EveryDeathIsAnnouncedWithItsDropId) {
    std::vector<int> announced;
    // The connection removes the listener when it leaves the scope, which matters because the
    // listener holds a reference to the local vector.
    platform::Connection listening =
        DropManager::EnemyDieAction.AddScoped([&](int id) { announced.push_back(id); });
    DropManager::GetDropID(1, 0, 101000);
    // An elite of level 1 drops nothing and its death is announced all the same. Opening the chest
    // two lines on adds no announcement, so three ids are expected.
    DropManager::GetDropID(1, 1, 101003);
    DropManager::PlanEnemyDeath(Death(EnemyType::boss, 1, 4));
    DropManager::PlanChestOpen(DropManager::FillChest(1, 0, 20001, true), {});
    EXPECT_EQ(announced, (std::vector<int>{101000, 101003, 401005}));
}

TEST_F(DropRulesTest, PlaceHandsEachEntryToItsHook) {
    const DropPlan plan = {
        {.kind = DropKind::coin, .templatePath = "Drop/Coin", .id = 0, .count = 70, .position = {1, 0, 1}},
        {.kind = DropKind::chest,
         .templatePath = "",
         .id = 20101,
         .count = 300,
         .position = {2, 0, 2},
         .level = 9},
        {.kind = DropKind::equipment,
         .templatePath = "Drop/Equipment_1",
         .id = 20101,
         .count = 1,
         .position = {}},
    };
    DropManager::Place(plan);  // no hooks: nothing is made, nothing breaks

    std::vector<std::string> made;
    DropManager::hooks.placePickup = [&](const DropEntry& e) {
        made.push_back(e.templatePath + " " + std::to_string(e.id) + " x" + std::to_string(e.count));
    };
    // With only the pickup hook set, the chest entry in the middle is passed over and the entries
    // after it are still placed.
    DropManager::Place(plan);
    EXPECT_EQ(made, (std::vector<std::string>{"Drop/Coin 0 x70", "Drop/Equipment_1 20101 x1"}));

    made.clear();
    DropManager::hooks.showChest = [&](const platform::Vec3& at, int level, int coin, int id, bool boss) {
        made.push_back(
            fmt::format("chest at {} level {} coin {} item {} boss {}", at.x, level, coin, id, boss));
    };
    // With both hooks set, the calls follow the order of the plan, so the chest comes between the
    // two pickups.
    DropManager::Place(plan);
    EXPECT_EQ(made, (std::vector<std::string>{"Drop/Coin 0 x70",
                                              "chest at 2 level 9 coin 300 item 20101 boss false",
                                              "Drop/Equipment_1 20101 x1"}));

    made.clear();
    // Planning and placing in one call. Both hooks are set, so every entry of the returned plan
    // must have led to one call.
    const DropPlan dropped = DropManager::DropForEnemy(Death(EnemyType::boss, 2, 5, {150, 2, 0}));
    EXPECT_EQ(made.size(), dropped.size());
}

// --- Determinism ---------------------------------------------------------------------------------

// One short session over a fresh save: kills of every kind, and the chests they leave opened.
struct Session {
    std::vector<DropPlan> plans;
    std::map<std::string, std::string> saved;  // every key the rules wrote
    friend bool operator==(const Session&, const Session&) = default;
};

class DropSessionTest : public ::testing::Test {
protected:
    static Session Play(int seed) {
        // Builds a complete rules fixture inside one function, so each call starts from a fresh
        // save and tears its engine down before the next. gtest does not run this object itself,
        // so `SetUp` and `TearDown` are not called on it; the empty `TestBody` only makes the
        // class complete.
        struct Run : DropRulesTest {
            explicit Run(int s) : DropRulesTest(s) {}
            void TestBody() override {}
            Session session;
            void Go() {
                for (int i = 0; i < 13; ++i) DropManager::InitBossDrop(1009 + (i + 4) * 100000);
                for (int kill = 0; kill < 300; ++kill) {
                    Advance(7);
                    // The numbers are the enum's values: 2 a boss, 1 an elite, 0 a normal monster.
                    // The boss test comes first, so kills 0, 85, 170 and 255, which fit both, are
                    // bosses.
                    const auto type = static_cast<EnemyType>(kill % 17 == 0 ? 2 : kill % 5 == 0 ? 1 : 0);
                    const int level = 1 + kill % 25;
                    const EnemyDeath death =
                        Death(type, level, 1 + kill % 16,
                              DropManager::KillAmountsFor(type, level, true, true, true));
                    DropPlan plan = DropManager::PlanEnemyDeath(death);
                    for (const DropEntry& chest : OfKind(plan, DropKind::chest)) {
                        const ChestLoot loot =
                            DropManager::FillChest(chest.level, chest.count, chest.id, chest.boss);
                        DropPlan opened = DropManager::PlanChestOpen(loot, chest.position);
                        session.plans.push_back(std::move(opened));
                    }
                    session.plans.push_back(std::move(plan));
                }
                for (const std::string& key : store->Keys()) {
                    // Numbers and strings are read by the kind stored, then kept as text so that
                    // one map can hold and compare both.
                    session.saved[key] = store->KindOf(key) == platform::PrefKind::Int
                                             ? std::to_string(store->GetInt(key, -1))
                                             : store->GetString(key, "");
                }
            }
        } run(seed);
        run.Go();
        return run.session;
    }
};

TEST_F(DropSessionTest, SameSeedSameDrops) {
    const Session first = Play(5);
    const Session again = Play(5);
    EXPECT_EQ(first, again);
    // 18 bosses and 56 elites among the 300 kills.
    EXPECT_EQ(first.saved.at(std::string(SetInfo::EnemyKillCount.key())), "226");
    // Without this, two empty or constant sessions would pass the comparison above just as well.
    EXPECT_NE(Play(6).plans, first.plans);
}

// --- The item table that comes with the game -------------------------------------------------------

class DropContentTest : public DropRulesTest {
protected:
    DropContentTest() {
        PlayerMessage::heroLife = nullptr;
        // The result is kept for the test to assert, because a fatal gtest assertion cannot be
        // used in a constructor.
        loaded_ = EquipmentManager::Init(testing::ReadContentFile("Data/Equipment.json"),
                                         testing::ReadContentFile("Data/Attributes.json"));
    }
    ~DropContentTest() override {
        // The item table is static, so it is emptied again to keep later tests from seeing the
        // real items.
        EquipmentManager::Init(R"({"data": []})", R"({"data": []})");
        PlayerMessage::heroLife = nullptr;
    }
    bool loaded_ = false;
};

TEST_F(DropContentTest, EveryIdTheRulesMakeIsInTheItemTable) {
    ASSERT_TRUE(loaded_);
    // Every id the rules can reach: families 2 to 4 with their variants up to the highest capped
    // quality (4), pets up to quality 1, the gems, stones, key and dropped materials.
    std::vector<int> reachable = {
        DropManager::kGemId, DropManager::kStoneId, DropManager::kKeyId, 10100, 10101, 10102, 10103};
    // Families 2 and 3 have three variants and family 4 has six, each in five qualities: 15 + 15 +
    // 30 = 60 ids. With eight pets and the seven listed above, the list holds 75.
    for (int family = 2; family <= 4; ++family)
        for (int variant = 0; variant < (family == 4 ? 6 : 3); ++variant)
            for (int quality = 0; quality <= 4; ++quality)
                reachable.push_back(family * 10000 + variant * 100 + quality);
    for (int variant = 0; variant < 4; ++variant)
        for (int quality = 0; quality <= 1; ++quality) reachable.push_back(50000 + variant * 100 + quality);
    for (int id : reachable) EXPECT_NE(EquipmentManager::GetEquipmentDataByID(id), nullptr) << id;

    // And what the rules actually make, kills and chests of every kind and level.
    std::set<int> made;
    for (int i = 0; i < 3000; ++i) {
        // One second more than the chest's clock needs, so after the first kill has started it, a
        // chest is due at each normal or elite kill.
        Advance(161);
        const auto type = static_cast<EnemyType>(i % 3);
        const int level = 1 + i % 40;
        if (i % 7 == 0) SetInfo::EnemyKillCount.Set(9);
        const DropPlan plan = DropManager::PlanEnemyDeath(
            Death(type, level, 1 + i % 16, DropManager::KillAmountsFor(type, level, true, true, true)));
        for (const DropEntry& e : plan) {
            if (e.kind == DropKind::chest) {
                made.insert(e.id);
                const ChestLoot loot = DropManager::FillChest(e.level, e.count, e.id, e.boss);
                for (const DropEntry& inside : DropManager::PlanChestOpen(loot, e.position))
                    if (inside.id != 0) made.insert(inside.id);
            } else if (e.id != 0) {
                made.insert(e.id);
            }
        }
    }
    // More than 60 of the 75 ids must have turned up, so that the checks below cover most of them.
    EXPECT_GT(made.size(), 60u);
    for (int id : made) {
        EXPECT_NE(EquipmentManager::GetEquipmentDataByID(id), nullptr) << id;
        // Checked against the list as well as the table: a rule that starts making a new id fails
        // here until the list above includes it.
        EXPECT_NE(std::find(reachable.begin(), reachable.end(), id), reachable.end()) << id;
    }
}

}  // namespace
}  // namespace kaltor
