#pragma once
// Small item tables written here, loaded into the inventory over a fresh in-memory store, so each
// test reads like the situation it checks.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/equipment.h"
#include "platform/json/json_records.h"
#include "progress/equipment_manager.h"
#include "progress/player_message.h"
#include "progress/set_info_fixture.h"

namespace kaltor::testing {

// Attribute ids of the fixture table.
enum FixtureAttribute : int {
    kAttack50 = 1,           // attack 50, add 10 per level
    kAttackBonus02 = 2,      // attack bonus 0.2, fixed
    kLife100 = 3,            // maximum life 100, multiply 0.1
    kCrit005 = 4,            // critical chance 0.05, add 0.01
    kLowLife = 5,            // the lower the life, the higher the damage
    kPierce06 = 6,           // pierce 0.6 (cut once at the end)
    kBullets06 = 7,          // projectile count 0.6 (each bonus cut on its own)
    kCurry10 = 8,            // attack 10, multiplyCurry 0.1
    kMissingAttribute = 99,  // named by an item, absent from the table
};

// Item ids of the fixture table.
enum FixtureItem : int {
    kGem = 10001,
    kWeaponStone = 10010,   // upgrade material of weapons
    kStone = 10011,         // upgrade material of everything else
    kRingFragment = 10020,  // 5 compose into a green ring
    kWeapon = 20001,        // green, CoinSize 500
    kWeaponBlue = 20002,
    kClothes = 30001,        // green, CoinSize 300
    kBrokenClothes = 30011,  // names an attribute the table lacks
    kRing = 40001,           // green, CoinSize 300
    kRingBlue = 40002,
    kRingPurple = 40003,
    kOrphanRing = 40101,  // its next id is not in the table
    kBlackRing = 40006,
    kBlackRingNext = 40007,
    kPet = 50001,
    kPetBlue = 50002,
};

inline Attribute MakeAttribute(int id, float value, AttributeType type, GrowthType growth, float percent) {
    Attribute a;
    a.id = id;
    a.value = value;
    a.type = type;
    a.growthType = growth;
    a.percent = percent;
    a.nameID = 100 + id;
    return a;
}

inline std::vector<Attribute> FixtureAttributes() {
    return {
        MakeAttribute(kAttack50, 50, AttributeType::攻击力, GrowthType::add, 10),
        MakeAttribute(kAttackBonus02, 0.2f, AttributeType::增加攻击, GrowthType::none, 0),
        MakeAttribute(kLife100, 100, AttributeType::血量, GrowthType::multiply, 0.1f),
        MakeAttribute(kCrit005, 0.05f, AttributeType::暴击, GrowthType::add, 0.01f),
        MakeAttribute(kLowLife, 1, AttributeType::生命越低伤害越高, GrowthType::none, 0),
        MakeAttribute(kPierce06, 0.6f, AttributeType::穿刺, GrowthType::none, 0),
        MakeAttribute(kBullets06, 0.6f, AttributeType::子弹数量, GrowthType::none, 0),
        MakeAttribute(kCurry10, 10, AttributeType::攻击力, GrowthType::multiplyCurry, 0.1f),
    };
}

inline Equipment MakeGear(int id, EquipmentType type, int coinSize, int matId, std::vector<int> attributes,
                          std::vector<int> buffids = {}) {
    Equipment e;
    e.id = id;
    e.icon_Name = "icon_" + std::to_string(id);
    e.name = {"Item " + std::to_string(id), "物品"};
    e.itemType = ItemsType::装备;
    e.equipmentType = type;
    e.quality = static_cast<EquipmentQuality>(id % 10);
    e.CoinSize = coinSize;
    e.MatID = matId;
    e.attributes = std::move(attributes);
    e.buffids = std::move(buffids);
    // What the table text may hold in the instance lists is replaced when a copy is made.
    e.Attri = {Attribute{}};
    return e;
}

inline Equipment MakeMaterial(int id, int targetId = 0, ItemsType type = ItemsType::装备碎片) {
    Equipment e;
    e.id = id;
    e.icon_Name = "mat_" + std::to_string(id);
    e.itemType = type;
    e.TargetID = targetId;
    e.quality = EquipmentQuality::蓝;
    return e;
}

inline std::vector<Equipment> FixtureItems() {
    using T = EquipmentType;
    return {
        MakeMaterial(kGem, 0, ItemsType::钻石),
        MakeMaterial(kWeaponStone),
        MakeMaterial(kStone),
        MakeMaterial(kRingFragment, kRing),
        MakeGear(kWeapon, T::武器, 500, kWeaponStone, {kAttack50}, {kAttackBonus02}),
        MakeGear(kWeaponBlue, T::武器, 500, kWeaponStone, {kAttack50, kCurry10}),
        MakeGear(kClothes, T::衣服, 300, kStone, {kLife100}),
        MakeGear(kBrokenClothes, T::衣服, 300, kStone, {kLife100, kMissingAttribute}),
        MakeGear(kRing, T::戒指, 300, kStone, {kCrit005}),
        MakeGear(kRingBlue, T::戒指, 300, kStone, {kCrit005}),
        MakeGear(kRingPurple, T::戒指, 300, kStone, {kCrit005}),
        MakeGear(kOrphanRing, T::戒指, 300, kStone, {kCrit005}),
        MakeGear(kBlackRing, T::戒指, 300, kStone, {kCrit005}),
        MakeGear(kBlackRingNext, T::戒指, 300, kStone, {kCrit005}),
        MakeGear(kPet, T::宠物, 300, kStone, {kPierce06}, {kBullets06}),
        MakeGear(kPetBlue, T::宠物, 300, kStone, {kPierce06}, {kBullets06}),
    };
}

inline std::string EquipmentTableText(const std::vector<Equipment>& items = FixtureItems()) {
    return platform::WriteRecord(EquipmentList{items});
}

inline std::string AttributeTableText(const std::vector<Attribute>& records = FixtureAttributes()) {
    return platform::WriteRecord(AttributeTable{records});
}

// Passes everything to another store and notes, for each change, how many groups were open.
class GroupWatchingStore : public platform::PrefStore {
public:
    explicit GroupWatchingStore(platform::PrefStore& behind) : behind_(behind) {}
    struct Change {
        std::string key;
        int openGroups;
    };
    std::vector<Change> changes;
    int groups = 0;

    bool HasKey(std::string_view key) const override { return behind_.HasKey(key); }
    int GetInt(std::string_view key, int def) const override { return behind_.GetInt(key, def); }
    float GetFloat(std::string_view key, float def) const override { return behind_.GetFloat(key, def); }
    std::string GetString(std::string_view key, std::string_view def) const override {
        return behind_.GetString(key, def);
    }
    void SetInt(std::string_view key, int value) override {
        Note(key);
        behind_.SetInt(key, value);
    }
    void SetFloat(std::string_view key, float value) override {
        Note(key);
        behind_.SetFloat(key, value);
    }
    void SetString(std::string_view key, std::string_view value) override {
        Note(key);
        behind_.SetString(key, value);
    }
    void DeleteKey(std::string_view key) override {
        Note(key);
        behind_.DeleteKey(key);
    }
    void DeleteAll() override { behind_.DeleteAll(); }
    std::optional<platform::PrefKind> KindOf(std::string_view key) const override {
        return behind_.KindOf(key);
    }
    std::vector<std::string> Keys() const override { return behind_.Keys(); }
    void Transaction(const std::function<void()>& group) override {
        ++groups;
        ++open_;
        behind_.Transaction(group);
        --open_;
    }

private:
    void Note(std::string_view key) { changes.push_back({std::string(key), open_}); }
    platform::PrefStore& behind_;
    int open_ = 0;
};

class InventoryTest : public SetInfoTest {
protected:
    InventoryTest() {
        PlayerMessage::heroLife = nullptr;
        Boot();
    }
    ~InventoryTest() override {
        EquipmentManager::OnItemUpdate.Clear();
        EquipmentManager::OnEquipItem.Clear();
        EquipmentManager::OnPropertyChanged.Clear();
        EquipmentManager::OnPetChanged.Clear();
        PlayerMessage::heroLife = nullptr;
        // Leave nothing behind for a test that does not load tables of its own.
        EquipmentManager::Init(EquipmentTableText({}), AttributeTableText({}));
    }

    // A start of the game over the same store: the tables and the saved inventory are read again.
    bool Boot() { return EquipmentManager::Init(EquipmentTableText(), AttributeTableText()); }

    static const std::vector<Equipment>& Bag() { return EquipmentManager::equipmentInBag(); }
    static const std::vector<Equipment>& Materials() { return EquipmentManager::materialsInBag(); }
    static int BagIndexOf(int id) {
        for (std::size_t i = 0; i < Bag().size(); ++i)
            if (Bag()[i].id == id) return static_cast<int>(i);
        return -1;
    }
    // Puts a fresh copy of `id` into `slot` through the bag, as a player would.
    static void Wear(int id, int slot) {
        ASSERT_TRUE(EquipmentManager::AddItem(id, 1));
        ASSERT_TRUE(EquipmentManager::EquipItem(static_cast<int>(Bag().size()) - 1, slot));
    }
    EquipmentList SavedList(std::string_view key) const {
        auto parsed = platform::ParseRecord<EquipmentList>(store->GetString(key), key);
        EXPECT_TRUE(parsed.ok()) << parsed.error;
        return parsed.value;
    }
};

}  // namespace kaltor::testing
