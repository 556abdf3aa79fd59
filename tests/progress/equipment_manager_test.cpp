/*
 * Exercises the inventory operations: adding, removing, wearing, upgrading, sorting, the compose
 * hint, and the way worn bonuses reach the player's sheet. A test changes the static
 * EquipmentManager and then looks at the result from several sides: items in memory, lists in the
 * store, events raised and values in PlayerMessage. InventoryEventsTest records events as text,
 * and InventorySheetTest builds on it with the equipment share of the sheet emptied. Where events
 * are compared after a preparing call, Take discards the earlier ones first.
 */
#include "progress/equipment_manager.h"

#include <string>
#include <utility>
#include <vector>

#include "progress/inventory_fixture.h"
#include "progress/save_keys.h"

namespace kaltor::testing {
namespace {

// Every event the inventory raised, in order.
class InventoryEventsTest : public InventoryTest {
protected:
    // The listeners hold a pointer to this fixture, so they may run only while it lives. An update
    // with an empty icon is recorded as item, two spaces and 0, which is how the lists below spell
    // a change that names no item.
    InventoryEventsTest() {
        EquipmentManager::OnItemUpdate.Add([this](std::string icon, int quality) {
            events.push_back("item " + icon + " " + std::to_string(quality));
        });
        EquipmentManager::OnEquipItem.Add(
            [this](int slot) { events.push_back("equip " + std::to_string(slot)); });
        EquipmentManager::OnPropertyChanged.Add([this] { events.push_back("sheet"); });
        EquipmentManager::OnPetChanged.Add([this] { events.push_back("pet"); });
    }
    // Hands over the recorded events and leaves the list empty, so a check sees what happened
    // since the previous call.
    std::vector<std::string> Take() { return std::exchange(events, {}); }
    std::vector<std::string> events;
};

TEST_F(InventoryTest, MaterialsOfOneIdShareOneStack) {
    ASSERT_TRUE(EquipmentManager::AddItem(kStone, 3));
    ASSERT_TRUE(EquipmentManager::AddItem(kStone, 3));
    ASSERT_EQ(Materials().size(), 1u);
    EXPECT_EQ(Materials()[0].size, 6);
    EXPECT_EQ(EquipmentManager::GetMatSize(kStone), 6);
    EXPECT_EQ(SavedList(save_keys::kBagMaterial).data, Materials());
    EXPECT_TRUE(Bag().empty());

    ASSERT_TRUE(EquipmentManager::MinusItem(kStone, 4));
    EXPECT_EQ(EquipmentManager::GetMatSize(kStone), 2);
    ASSERT_TRUE(EquipmentManager::MinusItem(kStone, 5));  // taking more than there is empties the stack
    EXPECT_TRUE(Materials().empty());
    EXPECT_TRUE(SavedList(save_keys::kBagMaterial).data.empty());
}

TEST_F(InventoryTest, EachPieceOfEquipmentAddedIsAnItemOfItsOwnWithFreshBonuses) {
    ASSERT_TRUE(EquipmentManager::AddItem(kWeapon, 2));
    ASSERT_EQ(Bag().size(), 2u);
    for (const Equipment& item : Bag()) {
        // Two pieces become two items of size 1, unlike materials, where the count goes into one
        // stack.
        EXPECT_EQ(item.size, 1);
        ASSERT_EQ(item.Attri.size(), 1u);
        EXPECT_EQ(item.Attri[0], *EquipmentManager::GetAttributeByID(kAttack50));
        ASSERT_EQ(item.Addition.size(), 1u);
        EXPECT_EQ(item.Addition[0].id, kAttackBonus02);
    }
    EXPECT_EQ(EquipmentManager::GetEquipmentSize(kWeapon), 2);
    EXPECT_EQ(SavedList(save_keys::kBagEquipment).data, Bag());

    ASSERT_TRUE(EquipmentManager::MinusItem(kWeapon, 1));
    EXPECT_EQ(EquipmentManager::GetEquipmentSize(kWeapon), 1);
    EXPECT_EQ(SavedList(save_keys::kBagEquipment).data, Bag());
}

TEST_F(InventoryEventsTest, AddingAnnouncesTheItemAndOtherChangesAnnounceNothing) {
    EquipmentManager::AddItem(kRing, 1);
    EquipmentManager::AddItem(kGem, 5);  // not kept in the bag, still announced
    EquipmentManager::MinusItem(kRing, 1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"item icon_40001 1", "item mat_10001 2", "item  0"}));
    EXPECT_TRUE(Bag().empty());
    EXPECT_TRUE(Materials().empty());
}

// The bag holds the ring at 0 and the weapon at 1, so index 2 is the first one past the end; slots
// run from 0 to 5. The 5000 coins cover the weapon's upgrade, so it is refused for the missing
// weapon stones and not for the price.
TEST_F(InventoryEventsTest, CallerMistakesAreReportedAndChangeNothing) {
    EquipmentManager::AddItem(kRing, 1);
    EquipmentManager::AddItem(kWeapon, 1);
    EquipmentManager::AddItem(kStone, 2);
    SetInfo::Coin_Count.Set(5000);
    const auto keysBefore = store->Keys();
    const InventoryView before = EquipmentManager::Snapshot();
    Take();
    logged.clear();

    struct Case {
        const char* call;
        bool (*run)();
    } const cases[] = {
        {"AddItem of an unknown id", [] { return EquipmentManager::AddItem(12345, 1); }},
        {"AddItem of no pieces", [] { return EquipmentManager::AddItem(kRing, 0); }},
        {"AddItem of too many pieces",
         [] { return EquipmentManager::AddItem(kRing, EquipmentManager::kMostItemsPerAdd + 1); }},
        {"MinusItem of an unknown id", [] { return EquipmentManager::MinusItem(12345, 1); }},
        {"MinusItem of a material with no stack",
         [] { return EquipmentManager::MinusItem(kWeaponStone, 1); }},
        {"MinusItem of equipment not in the bag", [] { return EquipmentManager::MinusItem(kClothes, 1); }},
        {"EquipmentByData of an unknown id", [] { return EquipmentManager::EquipmentByData(12345, 0); }},
        {"EquipmentByData into no slot", [] { return EquipmentManager::EquipmentByData(kRing, 6); }},
        {"EquipItem from outside the bag", [] { return EquipmentManager::EquipItem(2, 2); }},
        {"EquipItem into no slot", [] { return EquipmentManager::EquipItem(0, -1); }},
        {"UnEquipItem of no slot", [] { return EquipmentManager::UnEquipItem(9); }},
        {"UpdateItemLevel of an empty slot",
         [] { return EquipmentManager::UpdateItemLevel(BagItemType::穿戴装备, 0, false); }},
        {"UpdateItemLevel outside the bag",
         [] { return EquipmentManager::UpdateItemLevel(BagItemType::背包装备, 2, false); }},
        {"UpdateItemLevel paid without any of its material",
         [] { return EquipmentManager::UpdateItemLevel(BagItemType::背包装备, 1, false); }},
        {"UpdateItemLevel outside the stacks",
         [] { return EquipmentManager::UpdateItemLevel(BagItemType::背包材料, -1, false); }},
        {"CompoundItem outside the stacks", [] { return EquipmentManager::CompoundItem(3); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        logged.clear();
        EXPECT_FALSE(c.run());
        EXPECT_EQ(logged.size(), 1u);
        EXPECT_EQ(EquipmentManager::Snapshot(), before);
        EXPECT_EQ(store->Keys(), keysBefore);
        EXPECT_TRUE(Take().empty());
    }
    EXPECT_FALSE(EquipmentManager::UnEquipItem(3));  // an empty slot: nothing to do, nothing to say
    EXPECT_TRUE(Take().empty());
}

TEST_F(InventoryEventsTest, WearingARingWhenBothRingSlotsAreTakenPutsTheOldOneAtTheEndOfTheBag) {
    Wear(kRing, 2);
    Wear(kRingBlue, 3);
    EquipmentManager::AddItem(kRingPurple, 1);
    EquipmentManager::AddItem(kClothes, 1);
    EXPECT_EQ(EquipmentManager::GetPartIDs(BagIndexOf(kRingPurple)), (std::vector<int>{2, 3}));
    EXPECT_EQ(EquipmentManager::GetPartID(BagIndexOf(kClothes)), 1);
    Take();

    // The purple ring leaves index 0, the clothes move up from 1 to 0, and the ring from slot 2
    // goes to the end, so the bag still holds two items.
    ASSERT_TRUE(EquipmentManager::EquipItem(BagIndexOf(kRingPurple), 2));
    EXPECT_EQ(EquipmentManager::WornItem(2)->id, kRingPurple);
    EXPECT_EQ(EquipmentManager::WornItem(3)->id, kRingBlue);
    ASSERT_EQ(Bag().size(), 2u);
    EXPECT_EQ(Bag()[0].id, kClothes);
    EXPECT_EQ(Bag()[1].id, kRing);
    // No weapon is worn, so the worn-change event says -1.
    EXPECT_EQ(Take(), (std::vector<std::string>{"sheet", "item  0", "equip -1"}));
    EXPECT_EQ(SavedList(save_keys::kBagEquipment).data, Bag());
    EXPECT_EQ(SavedList(save_keys::kWornEquipment).data[2].id, kRingPurple);
}

TEST_F(InventoryEventsTest, PetsAndTheWeaponSlotAreAnnouncedToTheirListeners) {
    Wear(kWeapon, 0);
    Take();
    Wear(kPet, 4);
    // Wear adds the pet to the bag first, hence the named update. The pet event comes before the
    // sheet here, but last when the pet is taken off.
    EXPECT_EQ(Take(), (std::vector<std::string>{"item icon_50001 1", "pet", "sheet", "item  0", "equip 4"}));
    ASSERT_TRUE(EquipmentManager::UnEquipItem(4));
    EXPECT_EQ(Take(), (std::vector<std::string>{"sheet", "item  0", "equip 4", "pet"}));
    ASSERT_TRUE(EquipmentManager::UnEquipItem(0));
    // The equip event carries the changed slot while a weapon is worn and -1 while slot 0 is
    // empty. Taking the weapon off therefore gives -1, and putting one on gives 0.
    EXPECT_EQ(Take(), (std::vector<std::string>{"sheet", "item  0", "equip -1"}));
    ASSERT_TRUE(EquipmentManager::EquipmentByData(kWeaponBlue, 0));
    EXPECT_EQ(Take(), (std::vector<std::string>{"sheet", "item  0", "equip 0"}));
    EXPECT_EQ(EquipmentManager::WornItem(0)->Attri.size(), 2u);
}

TEST_F(InventoryTest, AFullBagRefusesNewItemsButStillTakesOffWornOnes) {
    Wear(kRing, 2);
    for (int i = 0; i < 18; ++i) EquipmentManager::AddItem(kClothes, 1);
    EXPECT_EQ(EquipmentManager::Capacity(), 18);
    EXPECT_FALSE(EquipmentManager::CanAddItem());
    EXPECT_EQ(EquipmentManager::EmptyCount(), 0);
    // This puts a 19th item into a bag of 18, and EmptyCount stays at 0 instead of falling to -1.
    ASSERT_TRUE(EquipmentManager::UnEquipItem(2));
    EXPECT_EQ(Bag().size(), 19u);
    EXPECT_EQ(EquipmentManager::EmptyCount(), 0);
    // Capacity follows Guide_Level without a restart: 24 places less the 19 items held leave 5.
    SetInfo::Guide_Level.Set(1);
    EXPECT_EQ(EquipmentManager::Capacity(), 24);
    EXPECT_TRUE(EquipmentManager::CanAddItem());
    EXPECT_EQ(EquipmentManager::EmptyCount(), 5);
}

TEST_F(InventoryTest, UpgradingPaysCoinsAndMaterialsAndGrowsTheBonuses) {
    EquipmentManager::AddItem(kClothes, 1);
    EquipmentManager::AddItem(kStone, 100);
    SetInfo::Coin_Count.Set(10000);
    ASSERT_TRUE(EquipmentManager::UpdateItemLevel(BagItemType::背包装备, 0, true));  // levels 1 and 2 free
    ASSERT_TRUE(EquipmentManager::UpdateItemLevel(BagItemType::背包装备, 0, true));
    EXPECT_EQ(SetInfo::Coin_Count(), 10000);
    EXPECT_EQ(EquipmentManager::GetMatSize(kStone), 100);

    // This reference sees the paid upgrade because the item is changed in place. It is not used
    // after the next AddItem, which may move the bag's items to other memory.
    const Equipment& clothes = Bag()[0];
    ASSERT_EQ(clothes.level, 3);
    // The price is that of the level before the upgrade: going from 3 to 4 costs 1800 coins and 15
    // stones, while a ring at level 1 needs 600 and 5.
    EXPECT_EQ(EquipmentManager::GetCoinCount(clothes), 1800);
    ASSERT_TRUE(EquipmentManager::UpdateItemLevel(BagItemType::背包装备, 0, false));
    EXPECT_EQ(clothes.level, 4);
    EXPECT_EQ(SetInfo::Coin_Count(), 10000 - 1800);
    EXPECT_EQ(EquipmentManager::GetMatSize(kStone), 100 - 15);
    EXPECT_FLOAT_EQ(clothes.Attri[0].value, 130.0f);  // multiply 0.1: 100 + 3 x 10

    // The table and a new copy start where they always did.
    EXPECT_FLOAT_EQ(EquipmentManager::GetAttributeByID(kLife100)->value, 100.0f);
    EquipmentManager::AddItem(kClothes, 1);
    EXPECT_FLOAT_EQ(Bag()[1].Attri[0].value, 100.0f);
    EXPECT_EQ(SavedList(save_keys::kBagEquipment).data, Bag());
    EXPECT_EQ(SavedList(save_keys::kBagMaterial).data, Materials());
}

TEST_F(InventoryEventsTest, UpgradingAWornItemRecomputesTheSheet) {
    Wear(kWeapon, 0);
    EXPECT_FLOAT_EQ(PlayerMessage::Equi_Attack, 50.0f);
    Take();
    ASSERT_TRUE(EquipmentManager::UpdateItemLevel(BagItemType::穿戴装备, 0, true));
    EXPECT_EQ(EquipmentManager::WornItem(0)->level, 2);
    EXPECT_FLOAT_EQ(PlayerMessage::Equi_Attack, 60.0f);  // add 10
    EXPECT_EQ(Take(), (std::vector<std::string>{"sheet", "item  0"}));
    EXPECT_EQ(SavedList(save_keys::kWornEquipment).data[0].level, 2);

    // A material stack only counts its level.
    EquipmentManager::AddItem(kStone, 2);
    // Called as a paid upgrade, yet both stones remain: raising a stack's level uses up none of
    // its pieces.
    ASSERT_TRUE(EquipmentManager::UpdateItemLevel(BagItemType::背包材料, 0, false));
    EXPECT_EQ(Materials()[0].level, 2);
    EXPECT_EQ(Materials()[0].size, 2);
    EXPECT_EQ(SavedList(save_keys::kBagMaterial).data[0].level, 2);
}

TEST_F(InventoryTest, AnUpgradeLandsInTheStoreAsOneGroup) {
    EquipmentManager::AddItem(kRing, 1);
    EquipmentManager::AddItem(kStone, 10);
    SetInfo::Coin_Count.Set(1000);
    // Records each change with the number of groups open at that moment. SetInfo must be bound to
    // the plain store again before this local is destroyed.
    GroupWatchingStore watching(*store);
    SetInfo::Bind(&watching);
    int coinEvents = 0;
    // Paying 600 of 1000 coins and 5 of 10 stones gives the numbers checked here. The listener
    // refers to the local coinEvents, so it is removed before the test ends.
    SetInfo::OnCoinChanged.Add([&](int readBack, int) {
        ++coinEvents;
        // Everything the upgrade changed is saved before anyone hears about the coins.
        EXPECT_EQ(readBack, 400);
        EXPECT_EQ(SavedList(save_keys::kBagEquipment).data[0].level, 2);
        EXPECT_EQ(SavedList(save_keys::kBagMaterial).data[0].size, 5);
    });

    ASSERT_TRUE(EquipmentManager::UpdateItemLevel(BagItemType::背包装备, 0, false));
    SetInfo::OnCoinChanged.Clear();
    SetInfo::Bind(store.get());
    EXPECT_EQ(coinEvents, 1);
    EXPECT_EQ(watching.groups, 1);
    std::vector<std::string> keys;
    for (const auto& change : watching.changes) {
        keys.push_back(change.key);
        // Each write happens inside an open group, and only one group was counted, so the
        // materials, the bag and the coins belong to the same one.
        EXPECT_EQ(change.openGroups, 1) << change.key;
    }
    EXPECT_EQ(keys,
              (std::vector<std::string>{"Kaltor_Bag_Material", "Kaltor_Bag_Equipment", "Kaltor_Coin_Count"}));
}

TEST_F(InventoryTest, UpgradeAndComposeHintsFollowCoinsMaterialsAndCopies) {
    EquipmentManager::AddItem(kRing, 1);
    EXPECT_FALSE(EquipmentManager::CanUpLevel());
    EquipmentManager::AddItem(kStone, 5);
    SetInfo::Coin_Count.Set(599);
    EXPECT_FALSE(EquipmentManager::CanUpLevel());
    SetInfo::Coin_Count.Set(600);
    EXPECT_TRUE(EquipmentManager::CanUpLevel());
    EquipmentManager::MinusItem(kStone, 1);
    EXPECT_FALSE(EquipmentManager::CanUpLevel());
    // A worn item counts too.
    Wear(kWeapon, 0);
    EquipmentManager::AddItem(kWeaponStone, 5);
    SetInfo::Coin_Count.Set(1000);
    // The ring is still one stone short, so the hint comes from the worn weapon and its five
    // weapon stones.
    EXPECT_TRUE(EquipmentManager::CanUpLevel());

    // Three copies of one id are enough when some are worn and the rest are in the bag; two are
    // not. Three copies do not help when the item is black or its next id is missing from the
    // table.
    struct Case {
        const char* what;
        std::vector<int> bag;
        std::vector<std::pair<int, int>> worn;  // (id, slot)
        bool composable;
    } const cases[] = {
        {"two copies", {kRing, kRing}, {}, false},
        {"three in the bag", {kRing, kRing, kRing}, {}, true},
        {"two in the bag and one worn", {kRing, kRing}, {{kRing, 3}}, true},
        {"one in the bag and two worn", {kRing}, {{kRing, 2}, {kRing, 3}}, true},
        {"worn copies alone", {}, {{kRing, 2}, {kRing, 3}}, false},
        {"black", {kBlackRing, kBlackRing, kBlackRing}, {}, false},
        {"no next id in the table", {kOrphanRing, kOrphanRing, kOrphanRing}, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Empties the store and starts again, so copies from the previous case do not count.
        store->DeleteAll();
        ASSERT_TRUE(Boot());
        for (auto [id, slot] : c.worn) Wear(id, slot);
        for (int id : c.bag) EquipmentManager::AddItem(id, 1);
        EXPECT_EQ(EquipmentManager::CanCompose(), c.composable);
    }
}

TEST_F(InventoryTest, SortingPutsTheBagInOrderAndSavesIt) {
    for (int id : {kRing, kRingPurple, kWeapon, kRingBlue}) EquipmentManager::AddItem(id, 1);
    EquipmentManager::SortEquipment();
    std::vector<int> ids;
    for (const Equipment& e : Bag()) ids.push_back(e.id);
    // Added as ring, purple, weapon, blue. Sorting brings purple and blue to the front, leaves the
    // weapon at index 2 and puts the plain ring last.
    EXPECT_EQ(ids, (std::vector<int>{kRingPurple, kRingBlue, kWeapon, kRing}));
    EXPECT_EQ(SavedList(save_keys::kBagEquipment).data, Bag());
}

class InventorySheetTest : public InventoryEventsTest {
protected:
    // The equipment share of the sheet is static and could hold values from before, so it is
    // cleared to make the totals start from the hero's own.
    InventorySheetTest() { PlayerMessage::SetEquipmentParts({}); }
};

TEST_F(InventorySheetTest, WornBonusesFeedTheSheet) {
    Wear(kWeapon, 0);  // attack 50, attack bonus 0.2
    // Base attack 100 plus 50 is 150, and the bonus of 0.2 raises that to 180. Without the weapon
    // it returns to 100.
    EXPECT_FLOAT_EQ(PlayerMessage::Attack(), 180.0f);
    Wear(kClothes, 1);  // life 100
    EXPECT_EQ(PlayerMessage::HP_Max(), 700);
    Wear(kRing, 2);  // crit 0.05
    EXPECT_FLOAT_EQ(PlayerMessage::Crit(), 0.1f);
    ASSERT_TRUE(EquipmentManager::UnEquipItem(0));
    EXPECT_FLOAT_EQ(PlayerMessage::Attack(), 100.0f);
    EXPECT_FLOAT_EQ(PlayerMessage::Equi_Attack_percent, 0.0f);
}

TEST_F(InventorySheetTest, BonusesCutOneByOneDifferFromSumsCutAtTheEnd) {
    Wear(kPet, 4);  // pierce 0.6 and projectiles 0.6 each
    Wear(kPetBlue, 5);
    // The two values are cut to whole numbers at different moments. Pierce is added first, and 1.2
    // becomes 1. Projectiles are cut for each item, so 0.6 becomes 0 twice and the pets add
    // nothing to the hero's one projectile.
    EXPECT_EQ(PlayerMessage::Equi_Impale, 1);       // 0.6 + 0.6, cut once
    EXPECT_EQ(PlayerMessage::Equi_Bullet_Size, 0);  // 0 + 0
    EXPECT_EQ(PlayerMessage::Bullet_Size(), 1);
}

TEST_F(InventorySheetTest, AnItemWithAnInvalidBonusLeavesTheSheetAsItWasWithoutTheEvent) {
    Wear(kClothes, 1);
    ASSERT_EQ(PlayerMessage::HP_Max(), 700);
    const EquipmentParts before = PlayerMessage::EquipmentPartsNow();
    ASSERT_TRUE(EquipmentManager::AddItem(kBrokenClothes, 1));
    const Equipment& broken = Bag().back();
    // One of the two attribute ids gives no valid bonus. An entry with id 0 holds its place, so
    // positions in Attri still match the positions of the ids.
    ASSERT_EQ(broken.Attri.size(), 2u);  // still parallel to its attribute ids
    EXPECT_EQ(broken.Attri[1].id, 0);
    Take();

    // The item is worn although the sheet cannot be computed with it. The sheet keeps its last
    // valid result, including the 100 life of the clothes just replaced.
    ASSERT_TRUE(EquipmentManager::EquipItem(BagIndexOf(kBrokenClothes), 1));
    EXPECT_EQ(PlayerMessage::EquipmentPartsNow(), before);
    EXPECT_EQ(Take(), (std::vector<std::string>{"item  0", "equip -1"}));  // no "sheet"
    EXPECT_FALSE(EquipmentManager::UpdatePlayerProperty());

    ASSERT_TRUE(EquipmentManager::UnEquipItem(1));
    // With slot 1 empty the sheet can be computed again, and the life kept from the old clothes
    // goes: 700 becomes 600.
    EXPECT_EQ(PlayerMessage::HP_Max(), 600);
}

TEST_F(InventorySheetTest, LowLifeBonusWornRaisesTheMultiplierByTheLifeMissing) {
    auto table = FixtureItems();
    table.push_back(MakeGear(20011, EquipmentType::武器, 500, kWeaponStone, {kLowLife}));
    // The new item must be in the table first, because EquipmentByData refuses an unknown id.
    ASSERT_TRUE(EquipmentManager::Init(EquipmentTableText(table), AttributeTableText()));
    PlayerMessage::heroLife = [] { return HeroLife{150, 600}; };
    ASSERT_TRUE(EquipmentManager::EquipmentByData(20011, 0));
    // At 150 of 600 life, 450 is missing, a share of 0.75. The multiplier rises from 1 to 1.75,
    // and base attack 100 gives 175.
    EXPECT_FLOAT_EQ(PlayerMessage::Attack(), 175.0f);
}

}  // namespace
}  // namespace kaltor::testing
