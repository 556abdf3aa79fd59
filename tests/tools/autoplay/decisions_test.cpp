#include "tools/autoplay/decisions.h"

#include <gtest/gtest.h>

#include "autoplay_map_fixture.h"

namespace kaltor::autoplay {
namespace {

using namespace fixture;
using platform::Vec3;

TEST(AutoplayDoors, PaysTheCheapestNeighbourOnlyWhenTheCoinsCoverIt) {
    RoomGraph g = SmallMap(true, false, false);  // room 2 (120) and room 3 (300) locked next to room 1
    EXPECT_FALSE(DoorToPay(g, 119));
    std::optional<DoorChoice> c = DoorToPay(g, 120);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->door, kDoor12);
    EXPECT_EQ(c->openRoom, kRoom1);
    EXPECT_EQ(c->lockedRoom, kRoom2);
    EXPECT_EQ(c->remaining, 120);
    // Rich enough for the dearer room too: still the cheaper one first.
    EXPECT_EQ(DoorToPay(g, 5000)->lockedRoom, kRoom2);
}

TEST(AutoplayDoors, CountsWhatIsPaidAlreadyAndSkipsRoomsOutOfReach) {
    RoomGraph g = SmallMap(true, false, false);
    g.rooms[kRoom3].paid = 250;  // 50 left: now cheaper than room 2
    EXPECT_EQ(DoorToPay(g, 60)->lockedRoom, kRoom3);
    // Room 1 locked: only its own door counts; rooms 2 and 3 lie behind it.
    RoomGraph early = SmallMap(false, false, false);
    std::optional<DoorChoice> first = CheapestLockedNeighbour(early);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->lockedRoom, kRoom1);
    EXPECT_EQ(first->openRoom, kHome);
    // Every room open: nothing to pay.
    EXPECT_FALSE(CheapestLockedNeighbour(SmallMap(true, true, true)));
}

TEST(AutoplayDoors, APriceBelowOneSliceIsNeverWaitedFor) {
    RoomGraph g = SmallMap(true, false, false);
    g.rooms[kRoom2].need = 11;  // a twelfth of it is 0: the door never opens
    EXPECT_EQ(DoorToPay(g, 1000)->lockedRoom, kRoom3);
}

TEST(AutoplayDoors, StandsInTheDoorOnTheOpenSide) {
    RoomGraph early = SmallMap(false, false, false);
    Vec3 fromHome = DoorStandPoint(early, *CheapestLockedNeighbour(early));
    EXPECT_NEAR(fromHome.z, 30.4f - kDoorStandOffset, 1e-3f);  // on the bridge, home's side
    RoomGraph g = SmallMap(true, false, false);
    Vec3 fromRoom1 = DoorStandPoint(g, *DoorToPay(g, 120));
    EXPECT_NEAR(fromRoom1.x, 30.4f - kDoorStandOffset, 1e-3f);  // on the bridge just outside room 2
    EXPECT_NEAR(fromRoom1.z, 50, 1e-3f);
}

TEST(AutoplayHealing, GoesHomeWhenLowAndStaysUntilFull) {
    struct Case {
        bool before;
        int hp, maxHp;
        bool after;
    };
    for (Case c : {Case{false, 100, 100, false}, Case{false, 41, 100, false}, Case{false, 39, 100, true},
                   Case{true, 60, 100, true}, Case{true, 99, 100, true}, Case{true, 100, 100, false},
                   Case{false, 0, 0, false}, Case{true, 5, 0, false}})
        EXPECT_EQ(KeepsHealing(c.before, c.hp, c.maxHp), c.after)
            << "healing " << c.before << " at " << c.hp << "/" << c.maxHp;
}

TEST(AutoplayFight, WalksToTheNearestMonsterOfAnOpenRoomAndStopsShortOfIt) {
    RoomGraph g = SmallMap(true, false, false);
    const Vec3 hero(0, 0, 45);
    // A nearer monster stands in locked room 2; the one in room 1 is the one to fight.
    std::vector<Vec3> monsters{Vec3(40, 0, 50), Vec3(0, 0, 60)};
    std::optional<FightTarget> t = ChooseFight(g, hero, monsters, 10);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->monster, 1);
    EXPECT_EQ(t->room, kRoom1);
    EXPECT_FALSE(t->inReach);
    EXPECT_NEAR(t->standAt.z, 60 - 7 * 0.9f, 1e-3f);  // on the hero's side, inside the holding distance
    // Within 70 % of the attack distance he stands and lets the hero swing.
    EXPECT_TRUE(ChooseFight(g, Vec3(0, 0, 54), monsters, 10)->inReach);
    EXPECT_FALSE(ChooseFight(g, Vec3(0, 0, 52), monsters, 10)->inReach);
    EXPECT_FALSE(ChooseFight(g, hero, {Vec3(40, 0, 50)}, 10)) << "only monsters of open rooms are fought";
}

TEST(AutoplayRoam, WaitsInTheNewestOpenRoom) {
    EXPECT_EQ(RoomToRoam(SmallMap(false, false, false)), kHome);
    EXPECT_EQ(RoomToRoam(SmallMap(true, false, false)), kRoom1);
    EXPECT_EQ(RoomToRoam(SmallMap(true, true, false)), kRoom2);
}

TEST(AutoplaySpending, SpendsOnlyWhatTheNextDoorDoesNotNeed) {
    const std::vector<PurchaseOption> options{{0, 400, true}, {1, 150, true}, {2, 50, false}};
    struct Case {
        int coins, nextDoor;
        int bought;  // option id, -1 for none
    };
    // Reserve = 1.5 x the next door's remaining price.
    for (Case c : {Case{300, 120, -1}, Case{329, 120, -1}, Case{330, 120, 1}, Case{149, 0, -1},
                   Case{150, 0, 1}, Case{10000, 0, 1}, Case{100, 1000, -1}}) {
        std::optional<PurchaseOption> o = ChoosePurchase(c.coins, c.nextDoor, options);
        EXPECT_EQ(o ? o->id : -1, c.bought) << c.coins << " coins, next door " << c.nextDoor;
    }
    // The cheapest is not always available: the next one that fits is taken.
    EXPECT_EQ(ChoosePurchase(500, 0, {{0, 400, true}, {2, 50, false}})->id, 0);
}

}  // namespace
}  // namespace kaltor::autoplay
