// Adding, removing and wearing items.

#include <algorithm>
#include <string>

#include "platform/log.h"
#include "platform/numbers/saturating.h"
#include "progress/equipment_manager_state.h"
#include "progress/set_info.h"

namespace kaltor {

using inventory_detail::EquipEventArgument;
using inventory_detail::HoldsItem;
using inventory_detail::InOneSave;
using inventory_detail::IsBagPosition;
using inventory_detail::IsSlot;
using inventory_detail::S;

namespace {

// Indexes tp without a range check, so callers must have passed the slot through IsSlot first.
bool IsPetSlot(int slot) {
    return EquipmentManager::tp[static_cast<std::size_t>(slot)] == EquipmentType::宠物;
}

void ReportUnknownItem(std::string_view operation, int id) {
    platform::LogError(
        "{}: item id {} is not in the equipment table (Data/Equipment); nothing was changed; pass the id "
        "of a table record",
        operation, id);
}

void ReportBadSlot(std::string_view operation, int slot) {
    platform::LogError("{}: {} is not a worn slot (0 to {}); nothing was changed", operation, slot,
                       EquipmentManager::kSlotCount - 1);
}

void ReportBadBagPosition(std::string_view operation, int position) {
    platform::LogError("{}: {} is not a position in the bag, which holds {} items; nothing was changed",
                       operation, position, S().bag.size());
}

}  // namespace

namespace inventory_detail {

bool IsSlot(int slot) {
    return slot >= 0 && slot < EquipmentManager::kSlotCount;
}

bool IsBagPosition(int position) {
    return position >= 0 && static_cast<std::size_t>(position) < S().bag.size();
}

// A filled optional is not enough: a record whose id is not above kWornItemIdAbove, such as the
// default record that stands for an empty slot in the save, counts as no item.
bool HoldsItem(const std::optional<Equipment>& slot) {
    return slot && slot->id > kWornItemIdAbove;
}

// Reads the weapon slot as it is now, so it must be called after the worn items have changed. With
// no weapon, a change in slot 3 is announced as -1.
int EquipEventArgument(int slot) {
    return HoldsItem(S().worn[0]) ? slot : -1;
}

// Builds an independent piece from a table record. Attri and Addition are filled with separate
// copies of the attributes, so upgrading one piece changes neither the table nor another piece of
// the same id.
Equipment MakeItem(const Equipment& record) {
    Equipment item = record.Clone();
    auto instances = [&](const std::vector<int>& ids) {
        std::vector<Attribute> made;
        made.reserve(ids.size());
        for (int id : ids) {
            if (auto attribute = EquipmentManager::GetAttributeByID(id)) {
                made.push_back(*attribute);
                continue;
            }
            // The key contains the attribute id, so each missing attribute gets its own warning,
            // but making many items that name it does not repeat it.
            platform::LogOnce(platform::LogLevel::Warning, fmt::format("attribute-missing-{}", id),
                              fmt::format("item {} names attribute id {}, which the attribute table "
                                          "(Data/Attributes) lacks; the item is made with an invalid bonus "
                                          "in its place, and while it is worn the attribute sheet is not "
                                          "recomputed; add the attribute to the table",
                                          record.id, id));
            // The placeholder keeps the made list as long as the id list, so an entry's position
            // still matches its id.
            made.push_back(Attribute{});
        }
        return made;
    };
    item.Attri = instances(record.attributes);
    item.Addition = instances(record.buffids);
    return item;
}

// Keeps one stack per material id, topping up an existing one and stopping at the int limit. It
// does not save; callers follow it with SaveBag_Mat, often within a larger group.
void AddToStack(const Equipment& record, int count) {
    for (Equipment& stack : S().materials) {
        if (stack.id == record.id) {
            stack.size = platform::SaturatingAdd(stack.size, count);
            return;
        }
    }
    Equipment stack = record.Clone();
    // Replaces whatever size the table record carried, so a new stack starts with exactly the
    // count given.
    stack.size = count;
    S().materials.push_back(std::move(stack));
}

// False means that no stack exists. The count is not compared with what is held: taking 8 from a
// stack of 5 removes the stack and returns true, so a caller that needs the full amount checks
// first, as CompoundItem does.
bool TakeFromStack(int id, int count) {
    auto stack = std::find_if(S().materials.begin(), S().materials.end(),
                              [&](const Equipment& m) { return m.id == id; });
    if (stack == S().materials.end()) {
        platform::LogError(
            "{} of material {} were to be taken, but the bag holds no stack of it; nothing was taken", count,
            id);
        return false;
    }
    stack->size = platform::SaturatingSub(stack->size, count);
    // Empty stacks are removed at once, so a material that has run out has no entry. The erase
    // invalidates iterators and references to this stack and those after it.
    if (stack->size <= 0) S().materials.erase(stack);
    return true;
}

}  // namespace inventory_detail

const Equipment* EquipmentManager::WornItem(int slot) {
    // The range test comes first and short-circuits, so the array is not read with a bad index.
    // The pointer returned leads into the slot itself and must not outlive the item there.
    if (!IsSlot(slot) || !HoldsItem(S().worn[static_cast<std::size_t>(slot)])) return nullptr;
    return &*S().worn[static_cast<std::size_t>(slot)];
}

bool EquipmentManager::AddItem(int id, int size) {
    const Equipment* record = GetEquipmentDataByID(id);
    if (!record) {
        ReportUnknownItem("AddItem", id);
        return false;
    }
    if (size < 1) {
        platform::LogError("AddItem: {} of item {} cannot be added; give a count of 1 or more", size, id);
        return false;
    }
    // Stays false for a kind that is neither material nor equipment; such an item still raises the
    // event below but leaves the lists alone.
    bool stored = false;
    if (record->itemType == ItemsType::装备碎片) {
        inventory_detail::AddToStack(*record, size);
        SaveBag_Mat();
        stored = true;
    } else if (record->itemType == ItemsType::装备) {
        // The limit applies to equipment, where each piece takes a bag entry of its own. A
        // material of any size ends up in a single stack.
        if (size > kMostItemsPerAdd) {
            platform::LogError(
                "AddItem: {} pieces of item {} at once is more than the {} one call may add; "
                "nothing was added",
                size, id, kMostItemsPerAdd);
            return false;
        }
        // Each piece is an item of its own, with its own level and bonuses.
        for (int i = 0; i < size; ++i) S().bag.push_back(inventory_detail::MakeItem(*record));
        // Saved once after the loop, so adding 1000 pieces writes the bag one time.
        SaveBag_Equ();
        stored = true;
    }
    OnItemUpdate.Raise(record->icon_Name, record->qualityValue());
    return stored;
}

bool EquipmentManager::MinusItem(int id, int size) {
    const Equipment* record = GetEquipmentDataByID(id);
    if (!record) {
        ReportUnknownItem("MinusItem", id);
        return false;
    }
    if (record->itemType == ItemsType::装备碎片) {
        if (!inventory_detail::TakeFromStack(id, size)) return false;
        SaveBag_Mat();
    } else {
        // Equipment is removed one piece per call, the earliest in the bag with this id; size has
        // no effect on this branch.
        auto item =
            std::find_if(S().bag.begin(), S().bag.end(), [&](const Equipment& e) { return e.id == id; });
        if (item == S().bag.end()) {
            platform::LogError("MinusItem: the bag holds no item {}; nothing was removed", id);
            return false;
        }
        S().bag.erase(item);
        SaveBag_Equ();
    }
    // Raised after the save with an empty name and 0, which tells listeners that the inventory
    // changed without an item being added.
    OnItemUpdate.Raise("", 0);
    return true;
}

bool EquipmentManager::EquipItem(int bagIndex, int partIndex) {
    if (!IsBagPosition(bagIndex)) {
        ReportBadBagPosition("EquipItem", bagIndex);
        return false;
    }
    if (!IsSlot(partIndex)) {
        ReportBadSlot("EquipItem", partIndex);
        return false;
    }
    // This reference survives the bag changes below because the slots are a fixed array; a
    // reference into the bag would not, which is why the item is cloned out first.
    auto& slot = S().worn[static_cast<std::size_t>(partIndex)];
    Equipment wearing = S().bag[static_cast<std::size_t>(bagIndex)].Clone();
    // Either the item or the slot being a pet one is enough. It is worked out here because wearing
    // is moved from a few lines later.
    const bool pet = wearing.equipmentType == EquipmentType::宠物 || IsPetSlot(partIndex);
    // Removing before appending keeps bagIndex correct and the bag size steady in a swap: wearing
    // position 1 of A, B, C while D is worn leaves A, C, D.
    S().bag.erase(S().bag.begin() + bagIndex);
    if (HoldsItem(slot)) S().bag.push_back(std::move(*slot));
    slot = std::move(wearing);
    // The item has moved between two lists, so they are saved together; storing one alone could
    // leave it in both or in neither.
    InOneSave([] {
        SaveEquipment();
        SaveBag_Equ();
    });
    if (pet) OnPetChanged.Raise();
    // Comes after the slot is filled, because the sheet is computed from the worn items.
    UpdatePlayerProperty();
    OnItemUpdate.Raise("", 0);
    OnEquipItem.Raise(EquipEventArgument(partIndex));
    return true;
}

bool EquipmentManager::UnEquipItem(int partIndex) {
    if (!IsSlot(partIndex)) {
        ReportBadSlot("UnEquipItem", partIndex);
        return false;
    }
    auto& slot = S().worn[static_cast<std::size_t>(partIndex)];
    // An empty slot is no error, so it returns false without a report, a save or an event.
    if (!slot) return false;
    if (HoldsItem(slot)) S().bag.push_back(std::move(*slot));
    // Moving out of an optional leaves it filled with a moved-from value, so the slot has to be
    // emptied explicitly. A placeholder record that HoldsItem rejects is dropped here without
    // reaching the bag.
    slot.reset();
    InOneSave([] {
        SaveEquipment();
        SaveBag_Equ();
    });
    UpdatePlayerProperty();
    OnItemUpdate.Raise("", 0);
    // Taking off the weapon itself raises -1 and not 0, since slot 0 is empty by now.
    OnEquipItem.Raise(EquipEventArgument(partIndex));
    if (IsPetSlot(partIndex)) OnPetChanged.Raise();
    return true;
}

bool EquipmentManager::EquipmentByData(int id, int part) {
    const Equipment* record = GetEquipmentDataByID(id);
    if (!record) {
        ReportUnknownItem("EquipmentByData", id);
        return false;
    }
    if (!IsSlot(part)) {
        ReportBadSlot("EquipmentByData", part);
        return false;
    }
    // Overwrites the slot directly, so unlike EquipItem the previous item does not go to the bag.
    S().worn[static_cast<std::size_t>(part)] = inventory_detail::MakeItem(*record);
    InOneSave([] {
        SaveBag_Equ();
        SaveEquipment();
    });
    UpdatePlayerProperty();
    OnItemUpdate.Raise("", 0);
    OnEquipItem.Raise(EquipEventArgument(part));
    return true;
}

// Returns -1 both for a bad bag position and for a kind that no slot takes.
int EquipmentManager::GetPartID(int bagIndex) {
    const std::vector<int> slots = GetPartIDs(bagIndex);
    return slots.empty() ? -1 : slots.front();
}

// Matches the item's kind against tp in slot order and ignores whether a slot is occupied. A ring
// gives slots 2 and 3, so GetPartID answers 2 even when 3 is the free one.
std::vector<int> EquipmentManager::GetPartIDs(int bagIndex) {
    std::vector<int> slots;
    if (!IsBagPosition(bagIndex)) return slots;
    const EquipmentType kind = S().bag[static_cast<std::size_t>(bagIndex)].equipmentType;
    for (int slot = 0; slot < kSlotCount; ++slot)
        if (tp[static_cast<std::size_t>(slot)] == kind) slots.push_back(slot);
    return slots;
}

}  // namespace kaltor
