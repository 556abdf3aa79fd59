/*
 * Checks how the equipment manager composes three items into the next one, composes material
 * stacks and splits items into coins and materials. Tests stock the bag, slots and coins through
 * the manager, pass it descriptions of the chosen items, then compare the outcome with the state
 * in memory and the lists in the store. Those descriptions are copies that hold a position, so
 * they must be made from the current state before it changes. Refused requests must leave that
 * state as it was and log one message.
 */
#include <string>
#include <utility>
#include <vector>

#include "progress/equipment_manager.h"
#include "progress/inventory_fixture.h"
#include "progress/save_keys.h"

namespace kaltor::testing {
namespace {

class ComposeTest : public InventoryTest {
protected:
    // Describes the item now at a bag position. The copy does not follow later changes, and a
    // position past the end throws.
    static ComposeData InBag(int position) {
        const Equipment& e = Bag().at(static_cast<std::size_t>(position));
        return {e.id, e.level, e.icon_Name, e.qualityValue(), position, true};
    }
    // Describes the item in a worn slot. The slot must be filled, since the result of WornItem is
    // dereferenced unchecked. The final false marks the index as a slot number and not a bag
    // position.
    static ComposeData Worn(int slot) {
        const Equipment& e = *EquipmentManager::WornItem(slot);
        return {e.id, e.level, e.icon_Name, e.qualityValue(), slot, false};
    }
    static std::vector<int> BagIds() {
        std::vector<int> ids;
        for (const Equipment& e : Bag()) ids.push_back(e.id);
        return ids;
    }
    // The store holds what memory holds.
    void ExpectSaved() {
        EXPECT_EQ(SavedList(save_keys::kBagEquipment).data, Bag());
        EXPECT_EQ(SavedList(save_keys::kBagMaterial).data, Materials());
        EXPECT_EQ(SavedList(save_keys::kWornEquipment).data, EquipmentManager::Snapshot().worn);
    }
};

TEST_F(ComposeTest, ThreeBagItemsBecomeTheNextIdAtTheEndOfTheBagAndRefundTheirUpgrades) {
    EquipmentManager::AddItem(kClothes, 1);
    EquipmentManager::AddItem(kRing, 3);
    EquipmentManager::AddItem(kStone, 15);
    SetInfo::Coin_Count.Set(1800);
    // With true as the last argument an upgrade is free. These two calls take the ring from level
    // 1 to 3, and the paid step then uses 600 * 3 = 1800 coins and 5 * 3 = 15 stones, which is the
    // whole stock.
    for (int i = 0; i < 2; ++i) EquipmentManager::UpdateItemLevel(BagItemType::背包装备, 1, true);
    ASSERT_TRUE(EquipmentManager::UpdateItemLevel(BagItemType::背包装备, 1, false));  // level 3 -> 4
    ASSERT_EQ(Bag()[1].level, 4);
    ASSERT_EQ(SetInfo::Coin_Count(), 0);
    ASSERT_EQ(EquipmentManager::GetMatSize(kStone), 0);

    // The positions are out of order on purpose, so taking items away one by one must not shift
    // the ones still to be removed.
    const ComposeOutcome outcome = EquipmentManager::ComposeEquipment({InBag(1), InBag(3), InBag(2)});
    ASSERT_TRUE(outcome.composed);
    EXPECT_EQ(outcome.newId, kRingBlue);
    // No input was worn, so the result goes to the bag and there is no slot to report.
    EXPECT_EQ(outcome.wornSlot, -1);
    // The refund goes by level, not by what was paid: 600 + 1200 + 1800 coins and 5 + 10 + 15
    // stones, including the two free steps.
    EXPECT_EQ(outcome.refund, (ItemReturn{kStone, 30, 3600}));  // exactly what its three upgrades cost
    EXPECT_EQ(BagIds(), (std::vector<int>{kClothes, kRingBlue}));
    EXPECT_EQ(Bag()[1].level, 1);
    EXPECT_EQ(SetInfo::Coin_Count(), 3600);
    EXPECT_EQ(EquipmentManager::GetMatSize(kStone), 30);
    ExpectSaved();
}

TEST_F(ComposeTest, TwoWornRingsAndABagRingLeaveTheOtherBagItemsAlone) {
    // Bag positions 2 and 3 hold other items, so slot numbers taken for positions would hit them.
    for (int id : {kClothes, kWeapon, kPet, kRingPurple, kRing}) EquipmentManager::AddItem(id, 1);
    Wear(kRing, 2);
    Wear(kRing, 3);
    // Wearing the rings must leave the bag as it was filled, because the positions used below
    // depend on it.
    ASSERT_EQ(BagIds(), (std::vector<int>{kClothes, kWeapon, kPet, kRingPurple, kRing}));
    const float critBefore = PlayerMessage::Equi_Crit;
    std::vector<int> equipped;
    EquipmentManager::OnEquipItem.Add([&](int slot) { equipped.push_back(slot); });

    // The result takes worn slot 2, the other worn input's slot is emptied, and only position 4
    // leaves the bag.
    const ComposeOutcome outcome = EquipmentManager::ComposeEquipment({Worn(2), InBag(4), Worn(3)});
    ASSERT_TRUE(outcome.composed);
    EXPECT_EQ(outcome.wornSlot, 2);
    EXPECT_EQ(BagIds(), (std::vector<int>{kClothes, kWeapon, kPet, kRingPurple}));
    EXPECT_EQ(EquipmentManager::WornItem(2)->id, kRingBlue);
    EXPECT_EQ(EquipmentManager::WornItem(3), nullptr);
    EXPECT_FLOAT_EQ(PlayerMessage::Equi_Crit, critBefore - 0.05f);  // two rings became one
    EXPECT_EQ(equipped, (std::vector<int>{-1, -1}));                // both ring slots, no weapon worn
    ExpectSaved();

    // A fresh start sees the same.
    ASSERT_TRUE(Boot());
    EXPECT_EQ(EquipmentManager::WornItem(2)->id, kRingBlue);
    EXPECT_EQ(EquipmentManager::WornItem(3), nullptr);
    EXPECT_EQ(BagIds(), (std::vector<int>{kClothes, kWeapon, kPet, kRingPurple}));
}

TEST_F(ComposeTest, AWornPetComposedWithBagPetsAnnouncesThePetChange) {
    // The two pets take bag positions 0 and 1, and the third is worn in slot 5. All three are used
    // up, and the new pet replaces the worn one with a single announcement.
    EquipmentManager::AddItem(kPet, 2);
    Wear(kPet, 5);
    int petChanges = 0;
    EquipmentManager::OnPetChanged.Add([&] { ++petChanges; });
    const ComposeOutcome outcome = EquipmentManager::ComposeEquipment({InBag(0), Worn(5), InBag(1)});
    ASSERT_TRUE(outcome.composed);
    EXPECT_EQ(outcome.wornSlot, 5);
    EXPECT_EQ(EquipmentManager::WornItem(5)->id, kPetBlue);
    EXPECT_TRUE(Bag().empty());
    EXPECT_EQ(petChanges, 1);
    ExpectSaved();
}

TEST_F(ComposeTest, NothingIsConsumedUnlessAllThreeInputsAreThereAndComposable) {
    // Items do not stack, so the bag holds plain rings at 0 to 2, orphan rings at 3 to 5 and black
    // rings at 6 to 8. Position 9 is therefore the first one past the end, and worn slot 3 is
    // empty.
    EquipmentManager::AddItem(kRing, 3);
    EquipmentManager::AddItem(kOrphanRing, 3);
    EquipmentManager::AddItem(kBlackRing, 3);
    Wear(kRing, 2);
    const InventoryView before = EquipmentManager::Snapshot();
    const auto keysBefore = store->Keys();
    ComposeData stale = InBag(0);
    // Position 0 holds a kRing, so this description no longer agrees with the bag.
    stale.id = kRingBlue;

    struct Case {
        const char* what;
        std::vector<ComposeData> inputs;
    } const cases[] = {
        {"two inputs", {InBag(0), InBag(1)}},
        {"four inputs", {InBag(0), InBag(1), InBag(2), Worn(2)}},
        {"one item named twice", {InBag(0), InBag(0), InBag(1)}},
        {"an empty slot", {InBag(0), InBag(1), ComposeData{kRing, 1, "", 1, 3, false}}},
        {"a position past the bag", {InBag(0), InBag(1), ComposeData{kRing, 1, "", 1, 9, true}}},
        {"an out-of-date list", {stale, InBag(1), InBag(2)}},
        {"different items", {InBag(0), InBag(1), InBag(3)}},
        {"no next id in the table", {InBag(3), InBag(4), InBag(5)}},
        {"black", {InBag(6), InBag(7), InBag(8)}},
    };
    // The inputs were described once, before the loop, so each case also relies on the earlier
    // ones having moved nothing.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        logged.clear();
        const ComposeOutcome outcome = EquipmentManager::ComposeEquipment(c.inputs);
        EXPECT_FALSE(outcome.composed);
        // The log is emptied before each attempt, so every refusal must report itself exactly
        // once.
        EXPECT_EQ(logged.size(), 1u);
        EXPECT_EQ(EquipmentManager::Snapshot(), before);
        EXPECT_EQ(store->Keys(), keysBefore);
    }
}

TEST_F(ComposeTest, ACompositionLandsInTheStoreAsOneGroup) {
    EquipmentManager::AddItem(kRing, 2);
    Wear(kRing, 3);
    // A free upgrade gives the composition something to refund. Without it there would be no
    // reason for the coins and stacks to be written.
    EquipmentManager::UpdateItemLevel(BagItemType::背包装备, 0, true);
    GroupWatchingStore watching(*store);
    SetInfo::Bind(&watching);
    const ComposeOutcome outcome = EquipmentManager::ComposeEquipment({InBag(0), InBag(1), Worn(3)});
    // The real store is bound again before the first assertion: a failed ASSERT returns from the
    // test at once and would leave SetInfo pointing at the destroyed local wrapper.
    SetInfo::Bind(store.get());
    ASSERT_TRUE(outcome.composed);
    EXPECT_EQ(watching.groups, 1);
    // Every write must happen while exactly one group is open, so none falls before, after or in a
    // nested group.
    for (const auto& change : watching.changes) EXPECT_EQ(change.openGroups, 1) << change.key;
    EXPECT_EQ(watching.changes.size(), 4u);  // bag, stacks, slots, coins
}

TEST_F(ComposeTest, TheCandidatesAreTheBagThenTheWornItems) {
    EquipmentManager::AddItem(kRing, 1);
    EquipmentManager::AddItem(kClothes, 1);
    Wear(kWeapon, 0);
    Wear(kRing, 3);
    const std::vector<ComposeData> candidates = EquipmentManager::ComposeCandidates();
    // Two bag items and two worn ones; the empty slots between them are left out. The index is a
    // bag position for the first two and a slot number for the others, so 0 appears twice and only
    // the last field tells them apart.
    ASSERT_EQ(candidates.size(), 4u);
    EXPECT_EQ(candidates[0], (ComposeData{kRing, 1, "icon_40001", 1, 0, true}));
    EXPECT_EQ(candidates[1].index, 1);
    EXPECT_EQ(candidates[2], (ComposeData{kWeapon, 1, "icon_20001", 1, 0, false}));
    EXPECT_EQ(candidates[3], (ComposeData{kRing, 1, "icon_40001", 1, 3, false}));
}

TEST_F(ComposeTest, MaterialsComposeIntoTheirTargetWhenTheStackHoldsEnough) {
    EquipmentManager::AddItem(kRingFragment, 4);
    EquipmentManager::AddItem(kStone, 1);
    // Finds a stack's current index by id, or -1 if there is none. It is looked up again for each
    // call because stacks may move as amounts change.
    auto stackOf = [](int id) {
        for (std::size_t i = 0; i < Materials().size(); ++i)
            if (Materials()[i].id == id) return static_cast<int>(i);
        return -1;
    };
    auto fragmentIndex = [&] { return stackOf(kRingFragment); };
    logged.clear();
    EXPECT_FALSE(EquipmentManager::CompoundItem(fragmentIndex()));  // 4 of 5
    EXPECT_EQ(logged.size(), 1u);
    EXPECT_FALSE(EquipmentManager::CompoundItem(stackOf(kStone)));  // a stone composes into nothing
    EXPECT_TRUE(Bag().empty());
    EXPECT_EQ(EquipmentManager::GetMatSize(kRingFragment), 4);

    // 4 + 2 = 6 fragments; composing takes 5 and leaves 1.
    EquipmentManager::AddItem(kRingFragment, 2);
    ASSERT_TRUE(EquipmentManager::CompoundItem(fragmentIndex()));
    EXPECT_EQ(EquipmentManager::GetMatSize(kRingFragment), 1);
    EXPECT_EQ(BagIds(), (std::vector<int>{kRing}));
    // The ring made from fragments arrives with its attribute entry filled in.
    ASSERT_EQ(Bag()[0].Attri.size(), 1u);
    ExpectSaved();
}

TEST_F(ComposeTest, SplittingRemovesTheItemsAndPaysByQuality) {
    EquipmentManager::AddItem(kClothes, 1);
    EquipmentManager::AddItem(kRingPurple, 1);
    EquipmentManager::AddItem(kWeapon, 1);
    EquipmentManager::UpdateItemLevel(BagItemType::背包装备, 1, true);  // the level changes nothing
    SetInfo::Coin_Count.Set(5);

    // The preview works out the yield without taking anything: a purple ring gives 300 * 10 = 3000
    // coins and 20 stones. The real split below must return the same.
    const SplitYield preview = EquipmentManager::SplitPreview({1});
    EXPECT_EQ(preview.coins, 3000);
    EXPECT_EQ(preview.materials, (std::vector<std::pair<int, int>>{{kStone, 20}}));
    const std::optional<SplitYield> given = EquipmentManager::SplitEquipment({1});
    ASSERT_TRUE(given);
    EXPECT_EQ(*given, preview);
    EXPECT_EQ(BagIds(), (std::vector<int>{kClothes, kWeapon}));
    EXPECT_EQ(SetInfo::Coin_Count(), 3005);
    EXPECT_EQ(EquipmentManager::GetMatSize(kStone), 20);
    ExpectSaved();

    // Several at once, a position named twice counting once: green clothes 300 x 2, weapon 500 x 2.
    const std::optional<SplitYield> both = EquipmentManager::SplitEquipment({1, 0, 1});
    ASSERT_TRUE(both);
    EXPECT_EQ(both->coins, 600 + 1000);
    EXPECT_EQ(both->materials, (std::vector<std::pair<int, int>>{{kWeaponStone, 10}, {kStone, 10}}));
    EXPECT_TRUE(Bag().empty());
    // 20 stones from the purple ring plus 10 from the clothes.
    EXPECT_EQ(EquipmentManager::GetMatSize(kStone), 30);
    EXPECT_EQ(EquipmentManager::GetMatSize(kWeaponStone), 10);
    ExpectSaved();

    EquipmentManager::AddItem(kRing, 1);
    logged.clear();
    // The bag has only position 0. One bad position rejects the whole request, so the valid ring
    // is kept and no yield is returned.
    EXPECT_FALSE(EquipmentManager::SplitEquipment({0, 1}));  // refused whole
    EXPECT_EQ(BagIds(), (std::vector<int>{kRing}));
    EXPECT_EQ(logged.size(), 1u);
}

}  // namespace
}  // namespace kaltor::testing
