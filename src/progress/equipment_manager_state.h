#pragma once
// The inventory's state and the steps its operations share. Only the equipment_manager_*.cpp files
// include this; everyone else goes through EquipmentManager.

#include <array>
#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

#include "data/equipment.h"
#include "data/equipment_ids.h"
#include "progress/equipment_manager.h"

namespace kaltor::inventory_detail {

using Slots = std::array<std::optional<Equipment>, EquipmentManager::kSlotCount>;

struct State {
    std::unordered_map<int, Equipment> equipmentDic;
    std::unordered_map<int, Attribute> attributeDic;
    std::vector<Attribute> attributes;
    std::vector<Equipment> bag;
    std::vector<Equipment> materials;
    Slots worn;
};

State& S();

bool IsSlot(int slot);
bool IsBagPosition(int position);
bool HoldsItem(const std::optional<Equipment>& slot);

// A new copy of a table record with fresh attribute instances. An attribute id the table lacks
// gets an instance with id 0 in its place (reported once), so the instances stay parallel to the
// ids and the sheet treats the item as broken rather than silently weaker.
Equipment MakeItem(const Equipment& record);

// Adds to the stack of `record`'s id, or starts one. No save, no event.
void AddToStack(const Equipment& record, int count);
// Takes `count` from the stack of `id`, removing it at 0 or below. False (reported) when there is
// no such stack. No save, no event.
bool TakeFromStack(int id, int count);

// Runs `changes` as one group of the store: everything it saves lands together.
void InOneSave(const std::function<void()>& changes);

// The argument of OnEquipItem after slot `slot` changed.
int EquipEventArgument(int slot);

}  // namespace kaltor::inventory_detail
