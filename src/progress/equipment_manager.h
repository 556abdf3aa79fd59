#pragma once
// Everything the player carries: the equipment bag, the material stacks and the six worn slots,
// with the equipment and attribute tables they are made from. Every change is written to the
// preference store before the operation returns (a change that touches several lists, coins or
// materials lands as one group), so a fresh start reads back exactly the inventory left behind.
//
// Callers pass ids of the table and positions of the lists; a bad id or position is reported and
// changes nothing, and the operations return whether they did their work. Like the screens that
// call them, the operations do not check coins, materials or bag space beforehand: the screens ask
// CanAddItem, CanUpLevel and the prices first.
//
// Lists are read through the accessors below; they change only through these operations.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "data/equipment.h"
#include "platform/event.h"
#include "progress/equipment_costs.h"

namespace kaltor {

// The whole inventory at one moment, in the form it is saved in (an empty slot is a record with
// the default values); the developer console prints it.
struct InventoryView {
    std::vector<Equipment> worn;  // always six
    std::vector<Equipment> bag;
    std::vector<Equipment> materials;
    int capacity = 0;
    friend bool operator==(const InventoryView&, const InventoryView&) = default;
};

template <class V>
void VisitFields(V& v, InventoryView& i) {
    v("worn", i.worn);
    v("bag", i.bag);
    v("materials", i.materials);
    v("capacity", i.capacity);
}

// How a composition went. The refund has already been paid when this is returned.
struct ComposeOutcome {
    bool composed = false;
    int newId = 0;      // the item made
    int wornSlot = -1;  // the slot it was put in; -1 when it went to the end of the bag
    ItemReturn refund;  // coins added and materials stacked for the inputs' upgrades
};

class EquipmentManager {
public:
    static constexpr int kSlotCount = 6;
    // The kind each worn slot takes: weapon, clothes, left and right ring, left and right pet.
    static constexpr std::array<EquipmentType, kSlotCount> tp = {
        EquipmentType::武器, EquipmentType::衣服, EquipmentType::戒指,
        EquipmentType::戒指, EquipmentType::宠物, EquipmentType::宠物,
    };
    // Equipment given by one AddItem call is added as separate items, at most this many.
    static constexpr int kMostItemsPerAdd = 1000;
    // Invested materials and coins by level (equipment_costs.h).
    static constexpr const std::array<int, kInvestedLevels>& matSize = kMatSize;
    static constexpr const std::array<int, kInvestedLevels>& coinBase = kCoinBase;
    static constexpr const std::array<int, kInvestedLevels>& coinWeaponClothes = kCoinWeaponClothes;

    // The inventory changed. After an item was added: its icon name and quality; else "" and 0.
    static inline platform::Event<std::string, int> OnItemUpdate;
    // The worn items changed: the slot, or -1 while the weapon slot holds no item.
    static inline platform::Event<int> OnEquipItem;
    // The equipment part of the attribute sheet was recomputed.
    static inline platform::Event<> OnPropertyChanged;
    // A pet may have been put on or taken off.
    static inline platform::Event<> OnPetChanged;

    // Loads the equipment table text, the attribute table text (each {"data": [...]}) and the saved
    // inventory of the bound store, replacing whatever was loaded before (listeners stay), then
    // recomputes the sheet. False when a table could not be read (reported; the inventory still
    // loads). A saved list that does not parse is kept under its "_unreadable" key, reported once,
    // and taken as absent; a worn list of other than six entries is made six (items beyond the
    // sixth slot go to the end of the bag) and saved.
    static bool Init(std::string_view equipmentTable, std::string_view attributeTable);

    // Tables. The record stays valid until the next Init.
    static const Equipment* GetEquipmentDataByID(int id);
    static std::optional<Attribute> GetAttributeByID(int id);  // a fresh copy
    static const std::unordered_map<int, Equipment>& EquipmentDic();
    static const std::vector<Attribute>& attributes();  // the attribute table in table order

    // The lists. References stay valid; their contents change with each operation.
    static const std::vector<Equipment>& equipmentInBag();
    static const std::vector<Equipment>& materialsInBag();
    static const std::array<std::optional<Equipment>, kSlotCount>& equipmentInClothing();
    // The item worn in `slot`, or null when the slot holds none (or is no slot).
    static const Equipment* WornItem(int slot);
    static InventoryView Snapshot();

    // Adds `size` of an item: to its material stack, or as `size` separate pieces of equipment at
    // the end of the bag. Items of other kinds are not stored (false), though OnItemUpdate is still
    // raised. Unknown ids and sizes below 1 are reported and add nothing.
    static bool AddItem(int id, int size);
    // Takes `size` from the material stack of `id` (the stack goes at 0), or removes the first bag
    // item with that id.
    static bool MinusItem(int id, int size);

    // Wears the bag item in `partIndex`; an item already there goes to the end of the bag.
    static bool EquipItem(int bagIndex, int partIndex);
    // Puts the slot's item at the end of the bag (even a full one) and empties the slot.
    static bool UnEquipItem(int partIndex);
    // Puts a fresh copy of table item `id` into slot `part`; what was there is dropped.
    static bool EquipmentByData(int id, int part);
    // The first slot that takes the bag item at `bagIndex`, or -1; all such slots.
    static int GetPartID(int bagIndex);
    static std::vector<int> GetPartIDs(int bagIndex);

    // One level up for the item at `position` of the list `type`: a worn or bag item grows its
    // attributes and, unless `free`, pays UpgradeCoinCost coins and UpgradeMaterialCount of its
    // MatID material (all in one save); a material stack only counts its level up.
    static bool UpdateItemLevel(BagItemType type, int position, bool free);
    static int GetCoinCount(const Equipment& equipment);  // UpgradeCoinCost
    static int GetMatSize(int id);  // the count in the material stack of `id`, 0 when none
    // Whether some bag or worn item can be upgraded with the coins and materials held now.
    static bool CanUpLevel();
    // Whether three equal items (bag items, and worn ones with ids above 10000) of a quality below
    // black, whose next id is in the table, exist.
    static bool CanCompose();

    // Bag capacity: SetInfo::Guide_Count + 6 x SetInfo::Guide_Level. Material stacks do not count.
    static int Capacity();
    static bool CanAddItem();             // bag count < capacity
    static int EmptyCount();              // free places, 0 when the bag is full or over-full
    static int GetEquipmentSize(int id);  // bag items with that id

    // Composes the material stack at `index` into one of its TargetID: needs a target of 10000 or
    // more that the table has and at least CompoundCount in the stack.
    static bool CompoundItem(int index);

    // The compose screen's candidates: one per bag item (by position), then one per worn item.
    static std::vector<ComposeData> ComposeCandidates();
    // Three equal items become one of the next id. Each input names a bag position (inBag) or a
    // worn slot; its `id` must match what is there now. Nothing is consumed unless all three are
    // there, distinct, below black and the next id is in the table. The new item goes into the
    // first worn input's slot, or to the end of the bag when none was worn; the other worn inputs'
    // slots are emptied. The inputs' upgrades are refunded (coins and a material stack).
    static ComposeOutcome ComposeEquipment(const std::vector<ComposeData>& inputs);

    // The yield of splitting the bag items at `bagPositions` (what the split screens preview).
    static SplitYield SplitPreview(const std::vector<int>& bagPositions);
    // Splits them: removes the items, adds the coins and the materials, saves. Refused whole when a
    // position is not in the bag (a position named twice counts once). Returns what was given.
    static std::optional<SplitYield> SplitEquipment(const std::vector<int>& bagPositions);

    // Sorts the bag into its display order and saves it when the order changed.
    static void SortEquipment();

    // Recomputes the equipment part of the attribute sheet from the worn items and raises
    // OnPropertyChanged. A worn attribute instance with id 0 leaves the sheet as it was, without
    // the event (false).
    static bool UpdatePlayerProperty();

    static void SaveBag_Equ();
    static void SaveBag_Mat();  // sorts the stacks first, so the saved order is the shown order
    static void SaveEquipment();
};

}  // namespace kaltor
