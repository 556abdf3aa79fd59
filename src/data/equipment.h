#pragma once
// An item: a record of the equipment table, and also the unit of the saved inventory. A copy in the
// bag or a worn slot is the table record with its own level, stack size and attribute instances;
// the saved lists are the JSON texts of these copies.

#include <string>
#include <vector>

#include "data/attribute.h"
#include "data/equipment_enums.h"

namespace kaltor {

struct Equipment {
    int id = -1;  // equal ids are the same kind of item
    int level = 1;
    int size = 1;  // stack count of a material; 1 for equipment
    std::string icon_Name;
    std::vector<std::string> name;       // one entry per language column
    std::vector<std::string> describes;  // one entry per language column
    float percent = 0.04f;               // not read in play
    ItemsType itemType = ItemsType::装备;
    int TargetID = 0;       // a material: the equipment it composes into (10000 and up)
    int CompoundCount = 5;  // a material: how many one composition uses up
    int MatID = 0;          // the material an upgrade of this item consumes
    int MatSize = 0;        // not read in play
    int CoinSize = 0;       // coin factor of upgrading; above 300 selects the weapon and clothes refunds
    EquipmentType equipmentType = EquipmentType::None;
    EquipmentQuality quality = EquipmentQuality::白;
    int weaponType = 0;               // not read in play: the kind follows from the id (WeaponTypeOfId)
    std::vector<int> attributes;      // ids of the main attributes
    std::vector<Attribute> Attri;     // this copy's main attribute instances, parallel to `attributes`
    std::vector<int> buffids;         // ids of the additional attributes
    int skillID = 0;                  // a skill the item grants; 0 = none
    std::vector<Attribute> Addition;  // this copy's additional instances, parallel to `buffids`
    int maxLevel = 0;                 // not enforced in play
    bool inbag = false;               // not read in play

    // A copy with every field. Items are values here, so a copy owns its lists: changing one copy never
    // reaches another.
    Equipment Clone() const { return *this; }

    // Bag order: higher quality first, then the lower id, then the higher level. Negative when this
    // item comes before `other`, positive when after, 0 when they tie.
    int CompareTo(const Equipment& other) const;

    int qualityValue() const { return static_cast<int>(quality); }
    friend bool operator==(const Equipment&, const Equipment&) = default;
};

template <class V>
void VisitFields(V& v, Equipment& e) {
    v("id", e.id);
    v("level", e.level);
    v("size", e.size);
    v("icon_Name", e.icon_Name);
    v("name", e.name);
    v("describes", e.describes);
    v("percent", e.percent);
    v("itemType", e.itemType);
    v("TargetID", e.TargetID);
    v("CompoundCount", e.CompoundCount);
    v("MatID", e.MatID);
    v("MatSize", e.MatSize);
    v("CoinSize", e.CoinSize);
    v("equipmentType", e.equipmentType);
    v("quality", e.quality);
    v("weaponType", e.weaponType);
    v("attributes", e.attributes);
    v("Attri", e.Attri);
    v("buffids", e.buffids);
    v("skillID", e.skillID);
    v("Addition", e.Addition);
    v("maxLevel", e.maxLevel);
    v("inbag", e.inbag);
}

// The equipment table text and each saved inventory list: {"data": [...]}.
struct EquipmentList {
    std::vector<Equipment> data;
};

template <class V>
void VisitFields(V& v, EquipmentList& l) {
    v("data", l.data);
}

// One candidate of the compose screen: an item in the bag (`index` its bag position) or a worn one
// (`index` its slot). `inBag` says which, so a bag position and a slot number never get mixed up.
struct ComposeData {
    int id = -1;
    int level = -1;
    std::string iconName;
    int quality = 0;
    int index = -1;
    bool inBag = false;

    // The same order as the bag's.
    int CompareTo(const ComposeData& other) const;
    friend bool operator==(const ComposeData&, const ComposeData&) = default;
};

template <class V>
void VisitFields(V& v, ComposeData& c) {
    v("id", c.id);
    v("level", c.level);
    v("iconName", c.iconName);
    v("quality", c.quality);
    v("index", c.index);
    v("inBag", c.inBag);
}

// Sorts items into bag order; items that tie keep their order.
void SortItems(std::vector<Equipment>& items);
void SortItems(std::vector<ComposeData>& items);

}  // namespace kaltor
