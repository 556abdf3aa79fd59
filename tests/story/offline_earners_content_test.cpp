// The offline-earning characters as the game places them: the table in content/, the wiring that
// stands them at home, and what the built-in player and the console are told about them.

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/game_manager.h"
#include "data/room_tables.h"
#include "game/offline_npc_wiring.h"
#include "story/npc_off_line_coin.h"
#include "story/offline_earner_rig.h"
#include "story/offline_earner_table.h"
#include "story/offline_earners_query.h"
#include "world/world_layout_file.h"
#include "world/world_layout_plan.h"

namespace kaltor::testing {
namespace {

using platform::Vec3;

// Drop ids whose deaths start the other characters' unlock scenes: the chest, talent and compose
// characters.
const std::set<int> kStoryTriggers{601019, 201017, 1601029};

// Collects the drop ids of the bosses in the shipped room table. An id is the monster id plus the
// room number times 100000, so monster 1032 in room 3 gives 301032. Being a set, it holds a boss
// listed at several points just once.
std::set<int> BossDropIds() {
    std::set<int> ids;
    for (const RoomMessage& room : LoadRooms(ReadContentFile("Data/RoomMessage.json")).roomMessages)
        for (const MonsterPoints& point : room.points)
            if (point.monsterType == EnemyType::boss) ids.insert(point.monsterID + room.room_ID * 100000);
    return ids;
}

// Distance on the ground plane only: y is left out, so a difference in height can never pass for
// clearance between two characters.
float Flat(const Vec3& a, const Vec3& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

TEST(OfflineEarnerTable, EveryCharacterWaitsForABossOfTheWorldThatNoStorySceneUses) {
    const OfflineEarnerPlan plan = PlanOfflineEarners(ReadContentFile("Data/OfflineEarners.json"));
    // The streamed message is evaluated only when the check fails, that is, when there is at least
    // one problem, so front() is not reached on an empty list.
    EXPECT_TRUE(plan.problems.empty()) << plan.problems.front();
    ASSERT_EQ(plan.earners.size(), 2u);
    const std::set<int> bosses = BossDropIds();
    // With an empty set every lookup below would fail and blame the earner table, so a room table
    // that yields no bosses stops the test here.
    ASSERT_FALSE(bosses.empty());
    std::set<int> used;
    for (const OfflineEarnerEntry& e : plan.earners) {
        SCOPED_TRACE(e.bossID);
        EXPECT_TRUE(bosses.contains(e.bossID)) << "no boss of the room table has this drop id";
        EXPECT_FALSE(kStoryTriggers.contains(e.bossID));
        // insert().second is false for an id already seen. This is stricter than the parser, which
        // lets a coin and an experience entry share one boss.
        EXPECT_TRUE(used.insert(e.bossID).second) << "two characters would appear at the same kill";
        EXPECT_EQ(e.maxTimeLength, kDefaultOfflineCapSeconds);
    }
    // The order of the table counts: coins come first, experience second. The checks below, and
    // the expected JSON in the wiring test, rely on it.
    EXPECT_EQ(plan.earners[0].mtype, OfflieType::coin);
    // 3600 an hour is one coin a second, which is why the wiring tests can read seconds directly
    // as coins.
    EXPECT_FLOAT_EQ(plan.earners[0].earnings_Size, 3600);
    EXPECT_EQ(plan.earners[1].mtype, OfflieType::exp);
    EXPECT_EQ(plan.earners[1].unlockLevel, 3);
}

TEST(OfflineEarnerTable, TheyStandAtHomeClearOfTheVillagersTheHealZoneAndTheStart) {
    const OfflineEarnerPlan plan = PlanOfflineEarners(ReadContentFile("Data/OfflineEarners.json"));
    const platform::Parsed<WorldLayoutFile> layout = ParseWorldLayout(ReadContentFile("Data/MapLayout.json"));
    ASSERT_TRUE(layout.ok()) << layout.error;
    std::vector<Vec3> taken{layout.value.heroStart.ToVec3(), layout.value.healZone.ToVec3()};
    for (const LayoutPlacement& villager : layout.value.npcs) taken.push_back(villager.position.ToVec3());
    for (const OfflineEarnerEntry& e : plan.earners) {
        SCOPED_TRACE(e.templatePath);
        const Vec3 at = e.position.ToVec3();
        // The walkable area is measured from the world's origin, and one unit is kept free inside
        // its edge.
        EXPECT_LT(Flat(at, Vec3(0.0f)), WorldGeometry::kWalkableRadius - 1);
        for (const Vec3& other : taken) EXPECT_GE(Flat(at, other), WorldGeometry::kHomeSpotClearance);
        for (const OfflineEarnerEntry& o : plan.earners) {
            // Entries are told apart by address, not by position. Two characters set on the same
            // spot are therefore still compared, and fail with a distance of 0.
            if (&o != &e) {
                EXPECT_GE(Flat(at, o.position.ToVec3()), WorldGeometry::kHomeSpotClearance);
            }
        }
    }
}

TEST(OfflineEarnerTable, EntriesThatCannotStandAreLeftOutAndSaySo) {
    struct Case {
        const char* text;
        size_t kept;
        size_t problems;
    };
    // A bad entry costs only itself and one problem, while text that cannot be used as a table
    // gives no earners and one problem. In the row with three entries A and B both leave out
    // mtype, so B repeats A and is dropped; C has the other kind and stays, which makes two kept.
    const Case cases[] = {
        {R"({"earners":[{"template":"Npc/Scribe","bossID":401035,"mtype":1}]})", 1, 0},
        {R"({"earners":[{"bossID":401035}]})", 0, 1},                     // no template
        {R"({"earners":[{"template":"Npc/Scribe","bossID":0}]})", 0, 1},  // no boss
        {R"({"earners":[{"template":"Npc/Scribe","bossID":5,"mtype":7}]})", 0, 1},
        {R"({"earners":[{"template":"A","bossID":5},{"template":"B","bossID":5},
                         {"template":"C","bossID":5,"mtype":1}]})",
         2, 1},  // the same purse twice; the other kind of the same boss is its own
        {R"({"earners": 3})", 0, 1},
        {"not json", 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const OfflineEarnerPlan plan = PlanOfflineEarners(c.text);
        EXPECT_EQ(plan.earners.size(), c.kept);
        ASSERT_EQ(plan.problems.size(), c.problems);
        // Each problem has to name the table, so that a reader of the message knows which content
        // to mend.
        for (const std::string& p : plan.problems)
            EXPECT_NE(p.find("OfflineEarners"), std::string::npos) << p;
    }
}

class OfflineWiringTest : public OfflineEarnerTest {
protected:
    // Returns the first registered character of the kind, or nullptr when none was placed, so
    // callers check the result before using it. It suits these tests because the table has one
    // character of each kind.
    NPCOffLineCoin* Placed(OfflieType type) {
        for (NPCOffLineCoin* npc : NPCOffLineCoin::All())
            if (npc->mtype == type) return npc;
        return nullptr;
    }
};

TEST_F(OfflineWiringTest, TheTablesCharactersEarnWhatTheirEntriesSay) {
    OfflineRun& r = Open();
    // The kinds and boss ids repeat those of the shipped table. Both characters are unlocked
    // before the wiring places them, so they earn from the start.
    Unlocked(OfflieType::coin, 301032);
    Unlocked(OfflieType::exp, 401035);
    AddOfflineEarners(r.engine.scene(), BuiltWorld{});
    r.Frames(1);
    ASSERT_EQ(NPCOffLineCoin::All().size(), 2u);
    NPCOffLineCoin* coins = Placed(OfflieType::coin);
    NPCOffLineCoin* exp = Placed(OfflieType::exp);
    ASSERT_TRUE(coins && exp);
    EXPECT_EQ(coins->gameObject().name(), "OfflineEarner_coin_301032");
    EXPECT_EQ(coins->transform().position(), Vec3(2.3f, 0, 4.8f));
    r.Later(3600);
    EXPECT_EQ(r.Earnings(*coins), "c3600");
    // An hour at unlock level 3 is worth 65.5 experience, cut to 65.
    EXPECT_EQ(r.Earnings(*exp), "e65");
    // Five hours have now passed but only the four of the cap count: 4 × 3600 = 14400 coins and 4
    // × 65.5 = 262 experience. The fraction is cut from the total, not from each hour, or this
    // would be 260.
    r.Later(3600 * 4);
    EXPECT_EQ(r.Earnings(*coins), "c14400");
    EXPECT_EQ(r.Timer(*coins), "04:00:00");
    EXPECT_EQ(r.Earnings(*exp), "e262");
    // Their templates bring the trigger volume that meets the hero.
    SetInfo::doubleTimer.Set(0);
    // With the double timer at 0 the contacts pay exactly the amounts shown on the panels.
    r.WalkInto(*coins);
    r.WalkInto(*exp);
    EXPECT_EQ(SetInfo::Coin_Count(), 14400);
    // The payout can raise the hero's level and leave only a remainder as experience. Adding what
    // the current level took to reach gives back the whole 262.
    EXPECT_EQ(GameManager::ExperienceToReach(SetInfo::PlayerLevel()) + SetInfo::Experience(), 262);
}

TEST_F(OfflineWiringTest, ThePlayerIsToldWhichCharactersAreWorthTheWalk) {
    OfflineRun& r = Open();
    Unlocked(OfflieType::coin, 301032);  // the experience character is still locked
    AddOfflineEarners(r.engine.scene(), BuiltWorld{});
    r.Frames(1);
    EXPECT_TRUE(OfflinePayoutsWorthWalkingTo().empty());
    // A locked character stays in the console's list with zero amounts, whereas the walking query
    // leaves it out.
    EXPECT_EQ(OfflineEarnersJson(),
              R"([{"type":"coin","boss":301032,"unlocked":true,"earning":true,"amount":0,"seconds":0},)"
              R"({"type":"exp","boss":401035,"unlocked":false,"earning":false,"amount":0,"seconds":0}])");

    r.Later(10);  // ten coins: a contact would pay nothing yet
    EXPECT_TRUE(OfflinePayoutsWorthWalkingTo().empty());
    EXPECT_TRUE(OfflinePayoutsWorthWalkingTo(0).empty()) << "never less than a contact pays";
    // The eleventh second brings the eleventh coin. Ten are not enough for a contact to pay and
    // eleven are, so this pins the limit from both sides.
    r.Later(1);
    std::vector<OfflineEarnerView> worth = OfflinePayoutsWorthWalkingTo();
    ASSERT_EQ(worth.size(), 1u);
    EXPECT_EQ(worth[0].bossID, 301032);
    EXPECT_EQ(worth[0].amount, 11);
    EXPECT_EQ(worth[0].position, Vec3(2.3f, 0, 4.8f));
    EXPECT_TRUE(OfflinePayoutsWorthWalkingTo(500).empty());
    // 11 + 600 seconds make 611 coins, now above the minimum of 500 that hid the character a
    // moment ago.
    r.Later(600);
    EXPECT_EQ(OfflinePayoutsWorthWalkingTo(500).size(), 1u);
}

}  // namespace
}  // namespace kaltor::testing
