/*
 * Puts the bag, the material stacks and the worn slots through changes and fresh starts, and
 * checks that what EquipmentManager holds afterwards agrees with the save. A test either changes
 * the inventory through EquipmentManager and boots again, or plants text under the save keys and
 * looks at what Boot makes of it. The store, EquipmentManager and PlayerMessage carry state from
 * one step to the next, so the order of steps matters. Reports collect in logged, which has to be
 * empty before a start whose reports are counted.
 */
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "progress/equipment_manager.h"
#include "progress/inventory_fixture.h"
#include "progress/save_keys.h"

namespace kaltor::testing {
namespace {

using SavedInventoryTest = InventoryTest;

// Gives the position of the first bag entry with this id, or -1 when there is none. Steps call it
// as they run, because wearing, composing and sorting change positions. Ids may repeat, as with
// the three rings, and then the lowest position wins.
int BagIndex(int id) {
    const auto& bag = EquipmentManager::equipmentInBag();
    for (std::size_t i = 0; i < bag.size(); ++i)
        if (bag[i].id == id) return static_cast<int>(i);
    return -1;
}

// The same search over the material stacks, which are a separate list with positions of their own.
int StackIndex(int id) {
    const auto& stacks = EquipmentManager::materialsInBag();
    for (std::size_t i = 0; i < stacks.size(); ++i)
        if (stacks[i].id == id) return static_cast<int>(i);
    return -1;
}

// Describes one compose input from the item's current state. The position is a bag index when
// inBag is true and a worn slot otherwise. Nothing is checked here: the bag index must be in range
// and the slot must be filled, since WornItem returns null for an empty one.
ComposeData Input(int position, bool inBag) {
    const Equipment& e = inBag ? EquipmentManager::equipmentInBag()[static_cast<std::size_t>(position)]
                               : *EquipmentManager::WornItem(position);
    return {e.id, e.level, e.icon_Name, e.qualityValue(), position, inBag};
}

// Each step works on what the earlier ones left behind, so a step moved or removed can break those
// after it. Every step is followed by a start from the save, so the next one also acts on reloaded
// data.
TEST_F(SavedInventoryTest, AfterEveryOperationAFreshStartReadsBackTheSameInventory) {
    // Set before the walk so that a lack of coins cannot be why an upgrade fails.
    SetInfo::Coin_Count.Set(1'000'000);
    struct Step {
        const char* what;
        std::function<bool()> run;
    } const steps[] = {
        {"add a weapon", [] { return EquipmentManager::AddItem(kWeapon, 1); }},
        {"add stones", [] { return EquipmentManager::AddItem(kStone, 40); }},
        {"add weapon stones", [] { return EquipmentManager::AddItem(kWeaponStone, 20); }},
        {"add three rings", [] { return EquipmentManager::AddItem(kRing, 3); }},
        {"wear the weapon", [] { return EquipmentManager::EquipItem(BagIndex(kWeapon), 0); }},
        {"upgrade the worn weapon",
         [] { return EquipmentManager::UpdateItemLevel(BagItemType::穿戴装备, 0, false); }},
        {"upgrade a bag ring",
         [] { return EquipmentManager::UpdateItemLevel(BagItemType::背包装备, 0, false); }},
        {"upgrade it again",
         [] { return EquipmentManager::UpdateItemLevel(BagItemType::背包装备, 0, false); }},
        {"wear a ring left", [] { return EquipmentManager::EquipItem(0, 2); }},
        {"wear a ring right", [] { return EquipmentManager::EquipItem(0, 3); }},
        {"compose two worn rings with a bag ring",
         [] {
             // Uses the rings just put in slots 2 and 3 and the one left at bag position 0. This
             // relies on the weapon and the other two rings having left the bag.
             return EquipmentManager::ComposeEquipment({Input(2, false), Input(3, false), Input(0, true)})
                 .composed;
         }},
        {"add fragments", [] { return EquipmentManager::AddItem(kRingFragment, 6); }},
        {"compound the fragments", [] { return EquipmentManager::CompoundItem(StackIndex(kRingFragment)); }},
        {"take the ring off", [] { return EquipmentManager::UnEquipItem(2); }},
        {"add clothes", [] { return EquipmentManager::AddItem(kClothes, 1); }},
        {"sort the bag",
         [] {
             // The sort gives the walk no success flag to pass on, so the step returns true; the
             // comparison after Boot is its real check.
             EquipmentManager::SortEquipment();
             return true;
         }},
        {"wear the clothes", [] { return EquipmentManager::EquipItem(BagIndex(kClothes), 1); }},
        {"upgrade the clothes for free",
         [] { return EquipmentManager::UpdateItemLevel(BagItemType::穿戴装备, 1, true); }},
        {"split a ring", [] { return EquipmentManager::SplitEquipment({BagIndex(kRing)}).has_value(); }},
        {"put a pet on from the table", [] { return EquipmentManager::EquipmentByData(kPet, 4); }},
        {"take stones", [] { return EquipmentManager::MinusItem(kStone, 3); }},
        {"count a stack's level up",
         [] { return EquipmentManager::UpdateItemLevel(BagItemType::背包材料, StackIndex(kStone), false); }},
        {"remove the last bag item",
         [] { return EquipmentManager::MinusItem(EquipmentManager::equipmentInBag().back().id, 1); }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        // A failed step ends the test, because the later steps need its result.
        ASSERT_TRUE(step.run());
        // Both copies are taken by value before Boot, so the restart cannot change what it is
        // compared with.
        const InventoryView before = EquipmentManager::Snapshot();
        const EquipmentParts sheet = PlayerMessage::EquipmentPartsNow();
        ASSERT_TRUE(Boot());
        EXPECT_EQ(EquipmentManager::Snapshot(), before);
        EXPECT_EQ(PlayerMessage::EquipmentPartsNow(), sheet);
    }
    // The walk went where it meant to: grown bonuses and levels survived every start.
    EXPECT_EQ(EquipmentManager::WornItem(0)->level, 2);
    // Exact bonuses are checked as well as levels, so growth lost or applied twice while loading
    // would show.
    EXPECT_FLOAT_EQ(EquipmentManager::WornItem(0)->Attri[0].value, 60.0f);
    EXPECT_EQ(EquipmentManager::WornItem(1)->level, 2);
    EXPECT_FLOAT_EQ(EquipmentManager::WornItem(1)->Attri[0].value, 110.0f);
    // The step that took the ring off emptied slot 2, and no later step fills it.
    EXPECT_EQ(EquipmentManager::WornItem(2), nullptr);
    EXPECT_EQ(EquipmentManager::WornItem(4)->id, kPet);
    // The streamed part runs only when the expectation fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(logged.empty()) << logged.front();
}

TEST_F(SavedInventoryTest, AFreshInstallSavesSixEmptySlotsAndNothingElse) {
    EXPECT_TRUE(EquipmentManager::equipmentInBag().empty());
    EXPECT_TRUE(EquipmentManager::materialsInBag().empty());
    for (int slot = 0; slot < EquipmentManager::kSlotCount; ++slot)
        EXPECT_EQ(EquipmentManager::WornItem(slot), nullptr);
    // The exact key list shows that empty bag and material lists are not written on a first start.
    EXPECT_EQ(store->Keys(), (std::vector<std::string>{"Kaltor_Equipment"}));
    EXPECT_EQ(SavedList(save_keys::kWornEquipment).data, std::vector<Equipment>(6));
    EXPECT_TRUE(logged.empty());
}

TEST_F(SavedInventoryTest, TextsOfTenCharactersOrFewerAreTakenAsAbsent) {
    store->SetString(save_keys::kBagEquipment, R"({"data":[]})");  // 11: read, and empty
    // Nine characters of valid JSON, so the length alone decides that it is skipped.
    store->SetString(save_keys::kBagMaterial, "[1,2,3,4]");        // 9: not read at all
    store->SetString(save_keys::kWornEquipment, "{}");
    ASSERT_TRUE(Boot());
    EXPECT_TRUE(EquipmentManager::equipmentInBag().empty());
    EXPECT_EQ(SavedList(save_keys::kWornEquipment).data.size(), 6u);  // saved again at once
    // Skipping a short text leaves it in place, while the worn list above is written anew during
    // the start.
    EXPECT_EQ(store->GetString(save_keys::kBagMaterial), "[1,2,3,4]");
    EXPECT_TRUE(logged.empty());
}

TEST_F(SavedInventoryTest, AnUnreadableListIsKeptAsideReportedOnceAndTakenAsAbsent) {
    // Well-formed JSON whose level has the wrong type, while the worn text below is not JSON at
    // all. Both are long enough to be read.
    const std::string brokenBag = R"({"data":[{"id":20001,"level":"high"}]})";
    const std::string brokenWorn = "this is not JSON, and longer than ten";
    store->SetString(save_keys::kBagEquipment, brokenBag);
    store->SetString(save_keys::kWornEquipment, brokenWorn);
    logged.clear();
    ASSERT_TRUE(Boot());
    EXPECT_TRUE(EquipmentManager::equipmentInBag().empty());
    EXPECT_EQ(store->GetString(save_keys::kBagEquipmentUnreadable), brokenBag);
    EXPECT_EQ(store->GetString(save_keys::kWornEquipmentUnreadable), brokenWorn);
    EXPECT_EQ(SavedList(save_keys::kWornEquipment).data.size(), 6u);
    // One report for each broken list, with the bag's first.
    ASSERT_EQ(logged.size(), 2u);
    EXPECT_NE(logged[0].find("Kaltor_Bag_Equipment_unreadable"), std::string::npos) << logged[0];

    // The bag text is still there until the bag changes; the next start does not report it again.
    logged.clear();
    ASSERT_TRUE(Boot());
    EXPECT_TRUE(logged.empty());

    // A different unreadable text later never replaces the one kept.
    store->SetString(save_keys::kBagEquipment, "{\"data\": [ broken again ]}");
    ASSERT_TRUE(Boot());
    EXPECT_EQ(store->GetString(save_keys::kBagEquipmentUnreadable), brokenBag);
    EXPECT_EQ(store->GetString("Kaltor_Bag_Equipment_unreadable_2"), "{\"data\": [ broken again ]}");
    // The log was empty before this start, so the one report belongs to the new bag text.
    EXPECT_EQ(logged.size(), 1u);

    // The first change to the bag replaces the broken text with a readable list holding just the
    // new ring.
    ASSERT_TRUE(EquipmentManager::AddItem(kRing, 1));
    EXPECT_EQ(SavedList(save_keys::kBagEquipment).data.size(), 1u);
}

TEST_F(SavedInventoryTest, AWornListOfAnotherLengthIsMadeSixWithoutLosingItems) {
    Wear(kWeapon, 0);
    Wear(kRing, 3);
    // A valid six-entry list with items at 0 and 3, used as the base for both cases.
    std::vector<Equipment> worn = SavedList(save_keys::kWornEquipment).data;

    struct Case {
        const char* what;
        std::size_t length;
        std::vector<int> bagAfter;
    } const cases[] = {
        {"four entries", 4, {}},
        {"eight entries, two of them items", 8, {kClothes, kPet}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Equipment> saved = worn;
        // Four entries keep indexes 0 to 3, so the ring in slot 3 survives. Eight entries add two
        // blanks at 6 and 7, which are filled below with items that have no slot.
        saved.resize(c.length);
        if (c.length > 6) {
            saved[6] = *EquipmentManager::GetEquipmentDataByID(kClothes);
            saved[7] = *EquipmentManager::GetEquipmentDataByID(kPet);
        }
        store->SetString(save_keys::kWornEquipment, platform::WriteRecord(EquipmentList{saved}));
        // With no saved bag, whatever the bag holds after the start came from the worn list.
        store->DeleteKey(save_keys::kBagEquipment);
        logged.clear();
        ASSERT_TRUE(Boot());
        EXPECT_EQ(logged.size(), 1u);
        EXPECT_EQ(EquipmentManager::WornItem(0)->id, kWeapon);
        EXPECT_EQ(EquipmentManager::WornItem(3) != nullptr, c.length > 3);
        std::vector<int> bag;
        for (const Equipment& e : EquipmentManager::equipmentInBag()) bag.push_back(e.id);
        // Items beyond the six slots move to the bag in their saved order: clothes from 6, then
        // the pet from 7.
        EXPECT_EQ(bag, c.bagAfter);
        EXPECT_EQ(SavedList(save_keys::kWornEquipment).data.size(), 6u);
        EXPECT_EQ(EquipmentManager::Snapshot().bag.size(), c.bagAfter.size());
        // The bag key was deleted and need not exist when nothing moved, so the saved bag is read
        // only if items were expected there.
        if (!c.bagAfter.empty()) {
            EXPECT_EQ(SavedList(save_keys::kBagEquipment).data.size(), c.bagAfter.size());
        }
    }
}

TEST_F(SavedInventoryTest, BrokenTablesAreReportedAndTheSavedInventoryStillLoads) {
    Wear(kRing, 2);
    logged.clear();
    EXPECT_FALSE(EquipmentManager::Init(R"({"data":[{"id":"twenty"}]})", AttributeTableText()));
    EXPECT_EQ(logged.size(), 1u);
    // The item table is now empty, yet the worn ring and its crit bonus below still load, since
    // they come from the saved record.
    EXPECT_EQ(EquipmentManager::GetEquipmentDataByID(kRing), nullptr);
    ASSERT_NE(EquipmentManager::WornItem(2), nullptr);
    EXPECT_FLOAT_EQ(PlayerMessage::Equi_Crit, 0.05f);

    // A repeated id keeps the first record and skips the second.
    std::vector<Equipment> items = FixtureItems();
    Equipment second =
        *std::find_if(items.begin(), items.end(), [](const Equipment& e) { return e.id == kRing; });
    // A price of 1 instead of 300 tells the two ring records apart in the check below.
    second.CoinSize = 1;
    items.push_back(second);
    std::vector<Attribute> attributes = FixtureAttributes();
    attributes.push_back(attributes.front());
    attributes.back().value = 1;
    logged.clear();
    EXPECT_TRUE(EquipmentManager::Init(EquipmentTableText(items), AttributeTableText(attributes)));
    // One report for the repeated item and one for the repeated attribute; neither makes Init
    // fail.
    EXPECT_EQ(logged.size(), 2u);
    EXPECT_EQ(EquipmentManager::GetEquipmentDataByID(kRing)->CoinSize, 300);
    EXPECT_FLOAT_EQ(EquipmentManager::GetAttributeByID(kAttack50)->value, 50.0f);
    EXPECT_EQ(EquipmentManager::attributes().size(), FixtureAttributes().size());
}

}  // namespace
}  // namespace kaltor::testing
