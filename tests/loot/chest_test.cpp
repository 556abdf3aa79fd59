// Chests in real engine frames: what they hold, the 40-second stay, the hero's touch, the opening and
// its contents reaching the hero; and that loot paid for is never lost to the 40-second clock.
#include <algorithm>
#include <cmath>
#include <numeric>
#include <set>

#include "core/ui_manager.h"
#include "loot/loot_rig.h"

namespace kaltor::testing {
namespace {

using platform::Vec3;

// Each test shows chests through the shared manager `chests`, opens them directly or through the
// touched one, runs frames until a box is emptied, and counts the loot twice: lying on the ground,
// then in the hero's totals. The order matters, because after some seconds the pickups have gone
// to the hero and nothing is left to count on the ground. This spot is ten units from the origin,
// where WalkInto leaves the hero, so he touches a chest only when a test sends him there.
const Vec3 kChestAt{0.0f, 0.0f, 10.0f};

int Sum(const std::vector<int>& values) {
    return std::accumulate(values.begin(), values.end(), 0);
}

class ChestTest : public LootTest {
protected:
    // Puts the hero on the chest, gives the touch three frames to register, then takes him back to
    // the origin so that he does not go on standing in it.
    void WalkInto(const DropBox& box) {
        hero->transform().SetPosition(box.transform().position());
        Frames(3);
        hero->transform().SetPosition({0, 0, 0});
        Frames(3);
    }
    // Runs frames until the chest has let its contents go; false if that never happens.
    bool UntilEmptied(const DropBox& box, int frames = 600) {
        // Checks before each frame, so it stops on the very frame that empties the box and runs
        // none for a box already empty; the one-a-frame test below depends on that.
        for (int i = 0; i < frames && !box.emptied(); ++i) Frames(1);
        return box.emptied();
    }
    // Gathers the pickups of kinds 0 to 6, so the list is ordered by kind and not by when the
    // items fell.
    std::vector<DropItem*> AllEquipmentLying() {
        std::vector<DropItem*> out;
        for (int q = 0; q <= 6; ++q)
            for (DropItem* item : Lying(EquipmentPickup(q))) out.push_back(item);
        return out;
    }
};

TEST_F(ChestTest, ABossChestHoldsTenThousandCoinsAndAPetAndAllOfItReachesTheHero) {
    DropBox* box = chests->Show(kChestAt, 8, 3000, 30003, true);
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->waiting());
    EXPECT_EQ(box->transform().position(), kChestAt + Vec3(0, 0.1f, 0));
    // The third argument of Show was 3000, so it does not set the coins; the chest below passes
    // 999 and holds 500.
    EXPECT_EQ(box->dropCoin, 10000);
    EXPECT_EQ(box->defID, 30003);
    EXPECT_TRUE(box->isboss);
    const std::set<int> pets{50000, 50001, 50100, 50101, 50200, 50201, 50300, 50301};
    EXPECT_TRUE(pets.count(box->petId)) << box->petId;
    const int pet = box->petId;

    ASSERT_TRUE(box->Open());
    EXPECT_FALSE(box->Open()) << "a showing opens once";
    ASSERT_TRUE(UntilEmptied(*box));
    // Loot falls one piece a frame, so twelve frames are enough for the ten coin piles of 1000 and
    // for the equipment falling alongside them.
    Frames(12);
    EXPECT_EQ(SizesLying(kCoinPickup), std::vector<int>(10, 1000));
    std::vector<int> items;
    for (DropItem* item : AllEquipmentLying()) items.push_back(item->equipmentID);
    EXPECT_NE(std::find(items.begin(), items.end(), pet), items.end()) << "no pet";
    EXPECT_NE(std::find(items.begin(), items.end(), 30003), items.end()) << "no main item";
    // The pet and the main item make two; up to three more may come with them.
    EXPECT_GE(items.size(), 2u);
    EXPECT_LE(items.size(), 5u);
    for (DropItem* item : AllEquipmentLying()) {
        const Vec3 at = item->transform().position();
        EXPECT_LE(std::abs(at.x - kChestAt.x), 3.0f);
        EXPECT_LE(std::abs(at.z - kChestAt.z), 3.2f);
    }

    Seconds(4);
    EXPECT_FALSE(box->gameObject().activeSelf()) << "an opened chest goes 2 s after its opening";
    EXPECT_EQ(SetInfo::Coin_Count(), 10000);
    EXPECT_EQ(EquipmentManager::GetEquipmentSize(pet), pet == 30003 ? 2 : 1);
    // At least one, not exactly one, which leaves room for the main item to turn up again among
    // the others.
    EXPECT_GE(EquipmentManager::GetEquipmentSize(30003), 1);
    const bool key = EquipmentManager::GetMatSize(kSmallKeyItemId) == 1;
    const bool gems = SetInfo::Gem_Count() == 40;
    const bool exp = gm->Experience == 40;
    // The bools add up as 0 or 1 each, so both no extra and two extras fail. Experience is 5 x 8 =
    // 40 for the level 8 given to Show, and a wrong amount counts as no extra.
    EXPECT_EQ(key + gems + exp, 1) << "one extra of a key, gems or experience (5 x level)";
}

TEST_F(ChestTest, AnUnopenedChestGoesAfterFortySecondsAndIsShownAgainFromTheFreeList) {
    DropBox* box = chests->Show(kChestAt, 0, 999, 0, false);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->dropCoin, 500) << "a normal chest holds coins by the hero's level";
    Seconds(39.9);
    EXPECT_TRUE(box->waiting());
    Seconds(0.2);
    EXPECT_FALSE(box->gameObject().activeSelf());
    // `boxes` holds the chests free for reuse: the expired one enters it here, and the next Show
    // takes it out again.
    ASSERT_EQ(chests->boxes.size(), 1u);

    DropBox* again = chests->Show({5, 0, 5}, 2, 0, 20001, false);
    EXPECT_EQ(again, box);
    EXPECT_TRUE(chests->boxes.empty());
    // Now 79.9 s after the first showing but only 39.8 s into the second, so the chest still waits
    // only if its clock started anew.
    Seconds(39.8);
    EXPECT_TRUE(again->waiting()) << "the new showing kept the old clock";
    EXPECT_TRUE(Lying(kCoinPickup).empty()) << "a chest that went unopened dropped something";
}

TEST_F(ChestTest, WalkingIntoAChestMakesItCurrentAndAsksForTheScreenOnly) {
    DropBox* normal = chests->Show(kChestAt, 1, 0, 20001, false);
    // Shown last and on the far side of the hero: a manager that remembered the last chest shown
    // would report a boss when the normal one is touched.
    DropBox* boss = chests->Show({0, 0, -10}, 1, 0, 20001, true);
    ASSERT_NE(normal, nullptr);
    ASSERT_NE(boss, nullptr);
    WalkInto(*normal);
    EXPECT_EQ(chestScreens, 1);
    EXPECT_EQ(chests->current.get(), normal);
    EXPECT_FALSE(chests->isboss) << "the kind of the touched chest, not of the last one shown";
    EXPECT_EQ(UIManager::Instance().StackCount(), 0) << "no screen may pretend to be there";
    EXPECT_TRUE(normal->waiting()) << "touching opened it";

    // With no hook left to ask for a screen, a touch must still set `current` and `isboss` and
    // must not open the chest.
    ChestManager::hooks = {};
    WalkInto(*boss);
    EXPECT_EQ(chests->current.get(), boss);
    EXPECT_TRUE(chests->isboss);
    EXPECT_TRUE(boss->waiting());
    EXPECT_TRUE(Lying(kCoinPickup).empty());
}

TEST_F(ChestTest, OpeningJustBeforeTheFortySecondsEndStillDropsEverything) {
    DropBox* box = chests->Show(kChestAt, 0, 0, 20001, false);
    ASSERT_NE(box, nullptr);
    Seconds(39.5);
    ASSERT_TRUE(box->Open());
    Seconds(1.0);  // past the 40 s: the clock must not take an opening chest away
    ASSERT_TRUE(UntilEmptied(*box));
    Frames(12);
    EXPECT_EQ(Sum(SizesLying(kCoinPickup)), 500);
    Seconds(4);
    EXPECT_EQ(SetInfo::Coin_Count(), 500);
    EXPECT_GE(EquipmentManager::GetEquipmentSize(20001), 1);
    EXPECT_FALSE(box->gameObject().activeSelf());
}

TEST_F(ChestTest, AChestThatWentAwayWhileItsScreenWasUpDropsItsContentsWhereItStood) {
    DropBox* touched = chests->Show(kChestAt, 0, 0, 20001, false);
    ASSERT_NE(touched, nullptr);
    WalkInto(*touched);
    // Outlasts the 40 s, so the chest is hidden by the time it is paid for, yet `current` still
    // points to it.
    Seconds(41);
    ASSERT_FALSE(touched->gameObject().activeSelf());

    // While its screen may still pay for it, the touched chest is not shown anew with other loot.
    DropBox* other = chests->Show({0, 0, -20}, 0, 0, 30001, false);
    ASSERT_NE(other, nullptr);
    EXPECT_NE(other, touched);
    EXPECT_EQ(chests->current.get(), touched);

    ASSERT_TRUE(chests->OpenCurrent());
    EXPECT_FALSE(chests->OpenCurrent()) << "paid twice";
    Frames(12);
    const std::vector<DropItem*> coins = Lying(kCoinPickup);
    EXPECT_EQ(Sum(SizesLying(kCoinPickup)), 500);
    // Allows z from 6.8 to 13.2, so a pile dropped at the other chest, at z -20, would be caught.
    for (DropItem* coin : coins) EXPECT_NEAR(coin->transform().position().z, kChestAt.z, 3.2f);
    Seconds(4);
    EXPECT_EQ(SetInfo::Coin_Count(), 500);
    EXPECT_GE(EquipmentManager::GetEquipmentSize(20001), 1);
    EXPECT_EQ(EquipmentManager::GetEquipmentSize(30001), 0) << "the other chest gave its loot";
    EXPECT_TRUE(other->waiting());
}

TEST_F(ChestTest, CoinsAndEquipmentFallOneAFrame) {
    DropBox* box = chests->Show(kChestAt, 0, 0, 20001, false);
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(box->Open());
    ASSERT_TRUE(UntilEmptied(*box));
    EXPECT_EQ(Lying(kCoinPickup).size(), 1u);
    EXPECT_EQ(AllEquipmentLying().size(), 1u);
    Frames(10);
    std::vector<int> coins = SizesLying(kCoinPickup);
    // Sorted so that the comparison does not depend on the order in which the piles are listed.
    // 500 / 8 gives 62, eight piles make 496, and the remaining 4 form a ninth.
    std::sort(coins.begin(), coins.end());
    EXPECT_EQ(coins, (std::vector<int>{4, 62, 62, 62, 62, 62, 62, 62, 62})) << "500 in eighths and the rest";
}

TEST_F(ChestTest, TheDeveloperKeyDropsBossChestExtrasAtTheHeroOnlyInDeveloperMode) {
    // The refused press has to come first, while the ground is empty; after a granted one, loot
    // would be lying there anyway.
    Press("W");  // also the desktop's walking key: a player's W gives nothing
    Frames(12);
    EXPECT_TRUE(AllEquipmentLying().empty());

    gm->isGM = true;
    Press("W");
    Frames(12);
    const std::vector<DropItem*> items = AllEquipmentLying();
    EXPECT_LE(items.size(), 10u);
    EXPECT_GE(items.size(), 1u);
    for (DropItem* item : items) {
        EXPECT_GE(item->equipmentID, 20000);
        EXPECT_LE(platform::Distance(item->transform().position(), hero->transform().position()), 4.3f);
    }
}

}  // namespace
}  // namespace kaltor::testing
