/*
 * Checks how a door takes the hero's coins for a locked room: one twelfth of the price at a time
 * while he stands in it, until the price is met, the coins run out or he leaves. Build lays out a
 * small map, StepIntoDoor and StepOut move the hero, and Seconds lets the pauses between slices
 * pass. Results are read from the saved room records, the coin balance, the door's sides and
 * texts, and the calls counted by the fixture. Records are addressed by position from zero, so
 * Saved(1) belongs to room 2 and Saved(2) to room 3.
 */
#include "world/door.h"

#include <gtest/gtest.h>

#include "world/rooms_rig.h"

#include "core/game_manager.h"

namespace kaltor::world_tests {
namespace {

using platform::Vec3;

// Hub, an open room 1, and room 2 behind a door: the price of room 2 is the test's.
class DoorTest : public RoomsTest {
protected:
    // Collects each door reported as unlocked, so tests can check both that the event came and for
    // which door. The handler writes to openedDoors, so the connection is declared after that
    // vector and is destroyed before it.
    DoorTest() {
        doorOpenings = GameManager::_instance->OnDoorUnlocked.AddScoped(
            [this](platform::Transform* door) { openedDoors.push_back(door); });
    }
    // The last two numbers of a record are what has been paid and what the room costs. Room 1
    // costs nothing and is therefore open, which leaves room 2's side as the only thing keeping
    // its door shut.
    void Build(int need, int curry = 0) { BuildMap({{1, 0, 0, 0}, {2, 0, curry, need}}, {{3, 0, 0, 500}}); }
    Door& Door2() { return *DoorTo(2); }
    DoorSide& Side2() { return Door2().sides[0]; }

    std::vector<platform::Transform*> openedDoors;
    platform::Connection doorOpenings;
};

TEST_F(DoorTest, TheRoomBehindTheDoorIsSideZeroAndItsBarrierAndTextsShowTheProgress) {
    Build(1200, 300);
    Door& door = Door2();
    EXPECT_EQ(door.sides[0].room.id, 2);
    EXPECT_EQ(door.sides[1].room.id, 1);
    EXPECT_FALSE(door.sides[0].unlocked);
    EXPECT_TRUE(door.sides[1].unlocked);
    EXPECT_TRUE(door.sides[0].rootCollider->activeSelf());
    EXPECT_FALSE(door.sides[1].rootCollider->activeSelf());
    // The price text shows what is still owed, 1200 - 300 = 900, while the percentage shows the
    // part already paid, 300 / 1200.
    EXPECT_EQ(PriceText(door, 0), "900");
    EXPECT_EQ(PercentText(door, 0), "25.00%");
    EXPECT_TRUE(door.solid());
}

TEST_F(DoorTest, TwelveHundredWithTwoHundredFiftyCoinsPaysTwoSlicesThenTheRest) {
    Build(1200);
    SetInfo::Coin_Count.Set(250);
    // Setting the balance is itself recorded as a write, so the list is cleared to leave only the
    // writes the payment makes.
    coinsWritten.clear();
    StepIntoDoor(2);
    Seconds(1);

    EXPECT_EQ(SetInfo::Coin_Count(), 0);
    EXPECT_EQ(Saved(1).curry, 250);
    EXPECT_EQ(manager->unlockMsg[1].curry, 250);  // every door reading the manager's list sees it
    // A slice is 1200 / 12 = 100, so 250 coins go to 150 and then 50. The last 50 are less than a
    // slice and are still taken, which leaves 250 paid and 950 owed.
    EXPECT_EQ(coinsWritten, (std::vector<int>{150, 50, 0}));
    EXPECT_EQ(coinFlights, 3);  // two slices and the shortage
    EXPECT_EQ(freeCoinOffers, 1);
    EXPECT_EQ(toasts, std::vector<std::string>{LanguageManager::GetTextByKey(LanguageKey::金币不足)});
    EXPECT_FALSE(Door2().unlocking);
    EXPECT_FALSE(Side2().paying);
    EXPECT_EQ(PriceText(Door2(), 0), "950");
    EXPECT_EQ(PercentText(Door2(), 0), "20.83%");
    EXPECT_TRUE(Door2().solid());
}

TEST_F(DoorTest, AThousandIsPaidInTwelveSlicesOfEightyThreeAndAThirteenthOfFour) {
    Build(1000);
    SetInfo::Coin_Count.Set(5000);
    SetInfo::NewRoomID.Set(1);
    coinsWritten.clear();
    StepIntoDoor(2);
    Seconds(2);

    std::vector<int> expected;
    // 1000 / 12 is 83 in whole numbers, and twelve slices make only 996. The final write takes the
    // missing 4, so the room costs exactly 1000 and not a whole thirteenth slice.
    for (int i = 1; i <= 12; ++i) expected.push_back(5000 - 83 * i);
    expected.push_back(5000 - 1000);
    EXPECT_EQ(coinsWritten, expected);
    EXPECT_EQ(Saved(1).curry, 1000);
    EXPECT_TRUE(Side2().unlocked);
    EXPECT_FALSE(Side2().rootCollider->activeSelf());
    EXPECT_FALSE(Door2().solid());  // room 1 was open already
    EXPECT_EQ(SetInfo::NewRoomID(), 2);
    EXPECT_EQ(openedDoors, (std::vector<platform::Transform*>{&Door2().transform()}));
    EXPECT_EQ(toasts, std::vector<std::string>{LanguageManager::GetTextByKey(LanguageKey::解锁成功)});
    EXPECT_EQ(freeCoinOffers, 0);
    EXPECT_EQ(Saved(2).curry, 0);  // room 3's record, at the position room 2's id names
}

TEST_F(DoorTest, WalkingOutStopsThePaymentAfterTheCurrentSlice) {
    Build(1200);
    SetInfo::Coin_Count.Set(5000);
    StepIntoDoor(2);
    // The first slice is paid on entering, without a pause before it. Leaving therefore cannot
    // take it back, but no second one may follow.
    EXPECT_EQ(Saved(1).curry, 100);
    StepOut(2);
    Seconds(1);
    EXPECT_EQ(Saved(1).curry, 100);
    EXPECT_EQ(SetInfo::Coin_Count(), 4900);
    EXPECT_FALSE(Door2().unlocking);

    StepIntoDoor(2);  // the next visit goes on from the stored progress
    // Entering pays one slice at once, and this wait is long enough for one more but not for two:
    // 100 + 100 + 100 = 300.
    Seconds(0.12);
    StepOut(2);
    Seconds(1);
    EXPECT_EQ(Saved(1).curry, 300);
    EXPECT_EQ(PriceText(Door2(), 0), "900");
}

TEST_F(DoorTest, ComingBackDuringASlicePauseKeepsOnePaymentGoing) {
    Build(1200);
    SetInfo::Coin_Count.Set(5000);
    Door& door = Door2();
    door.OpenDoor(false);
    door.unlocking = false;  // out
    // The first payment is still in its pause here, so this call must let it go on and not start
    // another. A second payment would show up either as an immediate 200 or as two slices after
    // the pause.
    door.OpenDoor(false);    // and back in before the pause ended
    EXPECT_EQ(Saved(1).curry, 100);
    Seconds(0.05);
    EXPECT_EQ(Saved(1).curry, 100);
    Seconds(0.1);
    EXPECT_EQ(Saved(1).curry, 200);
    door.unlocking = false;
    Seconds(0.5);
    EXPECT_EQ(Saved(1).curry, 200);
    EXPECT_EQ(SetInfo::Coin_Count(), 4800);
}

TEST_F(DoorTest, APriceBelowTwelveIsPaidCoinByCoin) {
    Build(5);
    // 5 / 12 is 0 in whole numbers, and slices of nothing would never finish. The slice is at
    // least one coin, so five of them open the room.
    SetInfo::Coin_Count.Set(100);
    StepIntoDoor(2);
    Seconds(1);
    EXPECT_TRUE(Side2().unlocked);
    EXPECT_EQ(Saved(1).curry, 5);
    EXPECT_EQ(SetInfo::Coin_Count(), 95);
}

TEST_F(DoorTest, AFreeRoomIsOpenFromTheStart) {
    Build(0);
    EXPECT_TRUE(Side2().unlocked);
    EXPECT_FALSE(Side2().rootCollider->activeSelf());
    EXPECT_FALSE(Door2().solid());
    EXPECT_TRUE(openedDoors.empty());  // nothing was paid: no scene waits on it
}

TEST_F(DoorTest, ADoorBetweenTwoOpenRoomsOnlySetsTheCurrentRoom) {
    Build(1200);
    SetInfo::Coin_Count.Set(5000);
    Door& door1 = *DoorTo(1);
    // A solid door would hold the hero up, and the crossing below would then test something else.
    ASSERT_FALSE(door1.solid());
    // Coming from the hub (in front of the door) into room 1, then back.
    HeroAt(DoorPosition(1) - Vec3(0, 0, 1.5f));
    Seconds(0.03);
    EXPECT_EQ(GameManager::_instance->currentRoom(), 1);
    // He has to leave before coming from the far side, so that the door sees a new entry. Each
    // entry sets the room opposite to where he stands: 1 from the hub, 0 from room 1.
    StepOut(1);
    HeroAt(DoorPosition(1) + Vec3(0, 0, 1.5f));
    Seconds(0.03);
    EXPECT_EQ(GameManager::_instance->currentRoom(), 0);
    EXPECT_EQ(SetInfo::Coin_Count(), 5000);
    EXPECT_EQ(coinFlights, 0);
    EXPECT_FALSE(door1.sides[0].paying);
    EXPECT_FALSE(door1.sides[1].paying);
}

TEST_F(DoorTest, ANegativeCoinCountPaysNothingAndReadsAsNone) {
    Build(1200, 100);
    SetInfo::Coin_Count.Set(-50);
    StepIntoDoor(2);
    Seconds(0.5);
    // Treating -50 as an amount to pay would lower the stored progress to 50. It has to count as
    // no coins at all, and the balance is put right to zero.
    EXPECT_EQ(Saved(1).curry, 100);
    EXPECT_EQ(SetInfo::Coin_Count(), 0);
    EXPECT_EQ(coinFlights, 0);  // nothing flew: the hero had nothing
    EXPECT_EQ(freeCoinOffers, 1);
}

TEST_F(DoorTest, WithNoScreensTheDoorStillPaysAndOpens) {
    Build(24);
    // Emptied only after Build, so the whole payment runs without anyone to show it. The slices
    // are 24 / 12 = 2 coins, and 30 - 24 leaves 6.
    roomHooks() = {};
    SetInfo::Coin_Count.Set(30);
    StepIntoDoor(2);
    Seconds(1.5);
    EXPECT_TRUE(Side2().unlocked);
    EXPECT_EQ(SetInfo::Coin_Count(), 6);
}

TEST_F(DoorTest, APaymentIntoARecordTheListLacksKeepsTheCoins) {
    Build(1200);
    SetInfo::Coin_Count.Set(500);
    // The map has three records, at positions 0 to 2, so 7 points past the end. The payment has to
    // find that out before it takes coins, or they would be gone with no progress stored for them.
    Side2().recordIndex = 7;  // a room whose record went missing
    StepIntoDoor(2);
    Seconds(0.5);
    EXPECT_EQ(SetInfo::Coin_Count(), 500);
    EXPECT_FALSE(Door2().unlocking);
    EXPECT_FALSE(logged.empty());
}

}  // namespace
}  // namespace kaltor::world_tests

namespace kaltor::world_tests {
namespace {

TEST_F(DoorTest, TheDecorationIsPlacedOnceThoughBothRoomsInitialiseTheDoor) {
    Build(1200);
    int made = 0;
    // The template does nothing but count how often it is built, so a second decoration shows up
    // as 2 even if it stood exactly on the first.
    engine->scene().RegisterTemplate("Test/DoorNpc", [&made](platform::GameObject&) { ++made; });
    Door2().npcTemplate = "Test/DoorNpc";
    Room(2)->Init();
    Room(1)->Init();
    EXPECT_EQ(made, 1);
}

}  // namespace
}  // namespace kaltor::world_tests
