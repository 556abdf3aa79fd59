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
