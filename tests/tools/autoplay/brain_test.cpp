#include "tools/autoplay/brain.h"

#include <gtest/gtest.h>

#include "autoplay_map_fixture.h"

namespace kaltor::autoplay {
namespace {

using namespace fixture;
using platform::Vec3;

Snapshot InRoom1() {
    Snapshot s;
    s.graph = SmallMap(true, false, false);
    s.hero = Vec3(0, 0, 50);
    s.hp = s.maxHp = 100;
    s.attackDistance = 10;
    s.healZone = Vec3(4, 0, 4);
    return s;
}

TEST(AutoplayBrain, WaitsWhileTheHeroIsDeadOrTheGameIsFrozen) {
    Brain brain;
    Snapshot s = InRoom1();
    s.monsters = {Vec3(0, 0, 60)};
    s.heroDead = true;
    Decision d = brain.Decide(s);
    EXPECT_EQ(d.intent, Intent::Wait);
    EXPECT_FALSE(d.walkTo);
    s.heroDead = false;
    s.canAct = false;
    EXPECT_FALSE(brain.Decide(s).walkTo);
}

TEST(AutoplayBrain, GoesHomeToHealAndStaysUntilFull) {
    Brain brain;
    Snapshot s = InRoom1();
    s.monsters = {Vec3(0, 0, 55)};
    s.coins = 1000;  // a door it could pay waits too
    s.hp = 30;
    Decision d = brain.Decide(s);
    EXPECT_EQ(d.intent, Intent::Heal);
    ASSERT_TRUE(d.walkTo);
    EXPECT_LT(d.walkTo->z, 50) << "heading back towards home";
    // In the zone, half healed: stays put.
    s.hero = Vec3(4, 0, 4.5f);
    s.hp = 60;
    d = brain.Decide(s);
    EXPECT_EQ(d.intent, Intent::Heal);
    EXPECT_FALSE(d.walkTo);
    s.hp = 100;
    EXPECT_NE(brain.Decide(s).intent, Intent::Heal);
}

TEST(AutoplayBrain, PaysAnAffordableDoorBeforeFighting) {
    Brain brain;
    Snapshot s = InRoom1();
    s.monsters = {Vec3(0, 0, 60)};
    s.coins = 119;
    EXPECT_EQ(brain.Decide(s).intent, Intent::Fight);
    s.coins = 120;
    Decision d = brain.Decide(s);
    EXPECT_EQ(d.intent, Intent::PayDoor);
    ASSERT_TRUE(d.door);
    EXPECT_EQ(d.door->lockedRoom, kRoom2);
    ASSERT_TRUE(d.walkTo);
    EXPECT_GT(d.walkTo->x, 0) << "walking east, to the door of room 2";
    // Standing in the door: stays there while the door takes the coins.
    s.hero = Vec3(29.2f, 0, 50);
    d = brain.Decide(s);
    EXPECT_EQ(d.intent, Intent::PayDoor);
    EXPECT_FALSE(d.walkTo);
}

TEST(AutoplayBrain, RunsAnErrandAtHomeAfterTheDoorAndBeforeTheFight) {
    Brain brain;
    Snapshot s = InRoom1();
    s.monsters = {Vec3(0, 0, 60)};
    s.errand = Errand{Vec3(-3, 0, 2), kHome};
    Decision d = brain.Decide(s);
    EXPECT_EQ(d.intent, Intent::Visit);
    ASSERT_TRUE(d.walkTo);
    EXPECT_LT(d.walkTo->z, 50) << "heading home, where the character stands";
    s.coins = 120;
    EXPECT_EQ(brain.Decide(s).intent, Intent::PayDoor) << "a door it can pay comes first";
    s.coins = 0;
    s.hp = 30;
    EXPECT_EQ(brain.Decide(s).intent, Intent::Heal) << "and healing before either";
    s.hp = 100;
    s.errand.reset();
    EXPECT_EQ(brain.Decide(s).intent, Intent::Fight) << "nothing to fetch: back to the fight";
}

TEST(AutoplayBrain, FightsFromWithinReachAndRoamsWhenTheRoomIsEmpty) {
    Brain brain;
    Snapshot s = InRoom1();
    s.monsters = {Vec3(0, 0, 56)};
    Decision d = brain.Decide(s);
    EXPECT_EQ(d.intent, Intent::Fight);
    EXPECT_FALSE(d.walkTo) << "6 away with a reach of 10: the hero attacks from here";
    s.monsters = {Vec3(12, 0, 50)};
    d = brain.Decide(s);
    ASSERT_TRUE(d.walkTo);
    EXPECT_GT(d.walkTo->x, 0);
    s.monsters.clear();
    s.hero = Vec3(0, 0, 5);
    d = brain.Decide(s);
    EXPECT_EQ(d.intent, Intent::Roam);
    ASSERT_TRUE(d.walkTo);
    EXPECT_GT(d.walkTo->z, 5) << "off to room 1, the newest open room";
}

}  // namespace
}  // namespace kaltor::autoplay

namespace kaltor::autoplay {
namespace {

using namespace fixture;
using platform::Vec3;

// One retreat: the hero, low on life in room 2, turns for home; then he is healed and back.
void RetreatFrom(Brain& brain, Snapshot& s, int kills) {
    s.kills = kills;
    s.hero = Vec3(50, 0, 50);
    s.hp = 30;
    ASSERT_EQ(brain.Decide(s).intent, Intent::Heal);
    s.hp = 100;
    s.hero = Vec3(4, 0, 4);
    brain.Decide(s);
}

TEST(AutoplayBrain, LeavesARoomAloneAfterTwoRetreatsWithoutAKillUntilTheNextLevel) {
    Brain brain;
    Snapshot s;
    s.graph = SmallMap(true, true, false);
    s.hp = s.maxHp = 100;
    s.attackDistance = 10;
    s.healZone = Vec3(4, 0, 4);
    s.monsters = {Vec3(50, 0, 55)};
    brain.Decide(s);
    RetreatFrom(brain, s, 3);  // kills since the start: a fight that went somewhere
    RetreatFrom(brain, s, 3);
    EXPECT_TRUE(brain.avoidedRooms().empty()) << "one retreat without a kill is bad luck";
    RetreatFrom(brain, s, 3);
    EXPECT_EQ(brain.avoidedRooms(), (std::set<int>{kRoom2}));
    // The monster of room 2 is no longer sought; he waits in room 1 instead.
    s.hero = Vec3(0, 0, 50);
    Decision d = brain.Decide(s);
    EXPECT_EQ(d.intent, Intent::Roam);
    EXPECT_FALSE(d.walkTo) << "already in the middle of room 1";
    // A level later room 2 gets another chance.
    s.level = 1;
    EXPECT_EQ(brain.Decide(s).intent, Intent::Fight);
    EXPECT_TRUE(brain.avoidedRooms().empty());
}

}  // namespace
}  // namespace kaltor::autoplay

namespace kaltor::autoplay {
namespace {

using namespace fixture;
using platform::Vec3;

const Foe kEasy{300, 8, 3, false};
const Foe kOutDamages{3514, 94, 3, false};  // costs the 600-life hero twice his life a kill

// Rooms 1 and 2 open, a monster in each; room 2's monsters as given.
Snapshot TwoRooms(std::vector<Foe> room2) {
    Snapshot s;
    s.graph = SmallMap(true, true, false);
    s.hero = Vec3(0, 0, 5);
    s.hp = s.maxHp = 600;
    s.attackDistance = 10;
    s.healZone = Vec3(4, 0, 4);
    s.strength = HeroStrength{600, 140, 0};
    s.roomFoes = {{}, {kEasy}, std::move(room2), {kOutDamages}};
    s.monsters = {Vec3(0, 0, 60), Vec3(50, 0, 50)};
    return s;
}

TEST(AutoplayBrain, FarmsTheNewestRoomTheTablesSayHeCanClear) {
    struct Case {
        const char* what;
        std::vector<Foe> room2;
        std::set<int> tooStrong;
        int farmRoom;  // where he roams and fights
    };
    for (const Case& c : {
             Case{"room 2 is as easy as room 1", {kEasy}, {kRoom3}, kRoom2},
             Case{"room 2's monsters out-damage him", {kEasy, kOutDamages}, {kRoom2, kRoom3}, kRoom1},
             Case{"room 2's elite fells him in two blows",
                  {kEasy, Foe{100, 300, 3, true}},
                  {kRoom2, kRoom3},
                  kRoom1},
         }) {
        Brain brain;
        Snapshot s = TwoRooms(c.room2);
        s.monsters.clear();
        Decision roam = brain.Decide(s);
        EXPECT_EQ(brain.tooStrongRooms(), c.tooStrong) << c.what;
        ASSERT_EQ(roam.intent, Intent::Roam) << c.what;
        ASSERT_TRUE(roam.walkTo) << c.what;
        // Room 2 lies east of room 1: a walk there bends east once he is in room 1.
        s.hero = Vec3(0, 0, 50);
        roam = brain.Decide(s);
        EXPECT_EQ(roam.walkTo.has_value(), c.farmRoom == kRoom2) << c.what << ": already in room 1's middle";
        // From room 1's east side the nearer monster stands in room 2; it is sought only when room 2
        // is farmed.
        s.hero = Vec3(15, 0, 50);
        s.monsters = {Vec3(-5, 0, 66), Vec3(36, 0, 50)};
        s.monsterLife = {1.0f, 1.0f};
        Decision fight = brain.Decide(s);
        ASSERT_EQ(fight.intent, Intent::Fight) << c.what;
        ASSERT_TRUE(fight.walkTo) << c.what;
        EXPECT_EQ(fight.walkTo->x > 15, c.farmRoom == kRoom2) << c.what;
    }
}

TEST(AutoplayBrain, LeavesALosingFightAndARoomHeDiedIn) {
    Brain brain;
    Snapshot s = TwoRooms({kEasy});
    s.hero = Vec3(50, 0, 45);
    s.monsters = {Vec3(50, 0, 50)};
    s.monsterLife = {1.0f};
    ASSERT_EQ(brain.Decide(s).intent, Intent::Fight);
    // A third of his life gone and the monster barely scratched: home, long before the heal line.
    s.hp = 400;
    s.monsterLife = {0.9f};
    EXPECT_EQ(brain.Decide(s).intent, Intent::Heal);
    EXPECT_EQ(brain.tally().fightsLeft, 1);
    EXPECT_EQ(brain.tally().retreats, 1);
    // Healed, he goes back; the same fight going well is fought on.
    s.hp = 600;
    s.monsterLife = {1.0f};
    s.hero = Vec3(4, 0, 4);
    brain.Decide(s);
    s.hero = Vec3(50, 0, 45);
    ASSERT_EQ(brain.Decide(s).intent, Intent::Fight);
    s.hp = 400;
    s.monsterLife = {0.2f};
    EXPECT_EQ(brain.Decide(s).intent, Intent::Fight);
    // He falls there after all: room 2 is left alone, room 1 farmed instead.
    s.heroDead = true;
    brain.Decide(s);
    brain.Decide(s);
    EXPECT_EQ(brain.tally().deaths, 1);
    EXPECT_EQ(brain.avoidedRooms(), (std::set<int>{kRoom2, kRoom3}));
    s.heroDead = false;
    s.hp = 600;
    s.hero = Vec3(0, 0, 50);
    EXPECT_EQ(brain.Decide(s).intent, Intent::Roam);
}

}  // namespace
}  // namespace kaltor::autoplay
