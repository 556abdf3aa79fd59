// Upgrading items, and the questions the screens ask about the inventory before they act.

#include <algorithm>

#include "platform/log.h"
#include "platform/numbers/saturating.h"
#include "progress/equipment_manager_state.h"
#include "progress/set_info.h"

namespace kaltor {

using inventory_detail::HoldsItem;
using inventory_detail::InOneSave;
using inventory_detail::IsBagPosition;
using inventory_detail::IsSlot;
using inventory_detail::S;

namespace {

// Grows every attribute instance of `item` by one upgrade from its current level.
void GrowAttributes(Equipment& item) {
    // Serves both instance lists of the item. Each instance grows from its own table record and
    // the item's present level, so the caller must raise the level only afterwards.
    auto grow = [&](std::vector<Attribute>& instances) {
        for (Attribute& instance : instances) {
            auto base = S().attributeDic.find(instance.id);
            if (base == S().attributeDic.end()) {
                platform::LogOnce(platform::LogLevel::Warning,
                                  fmt::format("attribute-growth-{}", instance.id),
                                  fmt::format("attribute id {} of item {} is not in the attribute table "
                                              "(Data/Attributes); that bonus keeps its value when the item "
                                              "is upgraded",
                                              instance.id, item.id));
                // Skips just this instance; the other bonuses still grow, and the item's level
                // still rises.
                continue;
            }
            GrowAttribute(instance, base->second, item.level);
        }
    };
    grow(item.Attri);
    grow(item.Addition);
}

// The coins are passed in so that one reading of the balance serves a whole scan. An item that
// needs no material passes the second test even without a stack, because GetMatSize then gives 0.
bool CanUpgradeNow(const Equipment& item, int coins) {
    return coins >= UpgradeCoinCost(item) &&
           EquipmentManager::GetMatSize(item.MatID) >= UpgradeMaterialCount(item);
}

}  // namespace

// Finds the item in the list named by `type`, then pays for and applies one upgrade as one group
// of saves. `free` waives both the materials and the coins. False means that nothing was changed.
bool EquipmentManager::UpdateItemLevel(BagItemType type, int position, bool free) {
    Equipment* item = nullptr;
    switch (type) {
        case BagItemType::穿戴装备:
            if (IsSlot(position) && HoldsItem(S().worn[static_cast<std::size_t>(position)]))
                item = &*S().worn[static_cast<std::size_t>(position)];
            break;
        case BagItemType::背包装备:
            if (IsBagPosition(position)) item = &S().bag[static_cast<std::size_t>(position)];
            break;
        case BagItemType::背包材料:
            if (position >= 0 && static_cast<std::size_t>(position) < S().materials.size()) {
                Equipment& stack = S().materials[static_cast<std::size_t>(position)];
                // The level must be raised before SaveBag_Mat, which sorts the list: afterwards
                // `stack` may refer to a different stack. Material stacks leave the method here,
                // without any price or attribute growth.
                stack.level = platform::SaturatingAdd(stack.level, 1);
                SaveBag_Mat();
                OnItemUpdate.Raise("", 0);
                return true;
            }
            break;
    }
    if (!item) {
        platform::LogError("UpdateItemLevel: list {} holds no item at position {}; nothing was upgraded",
                           static_cast<int>(type), position);
        return false;
    }

    const bool worn = type == BagItemType::穿戴装备;
    // The price is worked out before the item changes, so neither the new level nor the grown
    // bonuses can influence what this upgrade costs.
    const int coins = UpgradeCoinCost(*item);
    const int materials = UpgradeMaterialCount(*item);
    const int materialId = item->MatID;
    const bool paysMaterials = !free && materials > 0;
    if (paysMaterials && GetMatSize(materialId) <= 0) {
        platform::LogError(
            "UpdateItemLevel: item {} needs {} of material {} and the bag holds none; nothing was "
            "upgraded",
            item->id, materials, materialId);
        return false;
    }
    InOneSave([&] {
        // Growth comes first because it reads the level the item is leaving: an item at level 3
        // grows with 3 and only then becomes level 4.
        GrowAttributes(*item);
        item->level = platform::SaturatingAdd(item->level, 1);
        // Taking the materials may remove a stack; `item` lives in another list and stays valid.
        if (paysMaterials && inventory_detail::TakeFromStack(materialId, materials)) SaveBag_Mat();
        if (worn) {
            SaveEquipment();
        } else {
            SaveBag_Equ();
        }
        if (!free && coins > 0) SetInfo::AddCoins(-coins);
    });
    // Bag items add nothing to the sheet, so only a worn item needs a new sum. Its result is not
    // passed on: the upgrade stands even if the sheet refuses to update.
    if (worn) UpdatePlayerProperty();
    OnItemUpdate.Raise("", 0);
    return true;
}

int EquipmentManager::GetCoinCount(const Equipment& equipment) {
    return UpgradeCoinCost(equipment);
}

// Returns the first match, which suffices while each id has one stack, as AddToStack keeps it. A
// missing stack gives 0.
int EquipmentManager::GetMatSize(int id) {
    for (const Equipment& stack : S().materials)
        if (stack.id == id) return stack.size;
    return 0;
}

// Tests each item alone against the full balance. True means that at least one upgrade is
// affordable, not that several are.
bool EquipmentManager::CanUpLevel() {
    const int coins = SetInfo::Coin_Count();
    for (const Equipment& item : S().bag)
        if (CanUpgradeNow(item, coins)) return true;
    for (const auto& slot : S().worn)
        if (HoldsItem(slot) && CanUpgradeNow(*slot, coins)) return true;
    return false;
}

// Looks for three copies of one item whose composed form exists in the table. Two in the bag and
// one worn are enough, provided the worn id is above the limit. The search starts from bag items,
// so worn copies count only when the bag holds at least one more.
bool EquipmentManager::CanCompose() {
    for (const Equipment& item : S().bag) {
        if (item.quality == EquipmentQuality::黑) continue;
        const auto target = ComposeTargetId(item.id);
        if (!target || !GetEquipmentDataByID(*target)) continue;
        int count = GetEquipmentSize(item.id);
        for (const auto& slot : S().worn)
            if (slot && slot->id > kComposableWornIdAbove && slot->id == item.id) ++count;
        if (count >= 3) return true;
    }
    return false;
}

// Each guide level adds 6 places to the base count, so level 2 adds 12. Saturating steps keep a
// huge level from wrapping round to a negative capacity.
int EquipmentManager::Capacity() {
    return platform::SaturatingAdd(SetInfo::Guide_Count, platform::SaturatingMul(6, SetInfo::Guide_Level()));
}

bool EquipmentManager::CanAddItem() {
    // Both sides are compared as signed values. Against the unsigned size, a negative capacity
    // would turn into a huge number and let items in.
    return static_cast<long long>(S().bag.size()) < Capacity();
}

int EquipmentManager::EmptyCount() {
    const long long free = static_cast<long long>(Capacity()) - static_cast<long long>(S().bag.size());
    // A bag can hold more than its capacity, for example after surplus worn items were moved into
    // it; 32 items in 30 places give 0, not -2.
    return free > 0 ? static_cast<int>(free) : 0;
}

// Counts bag entries, each being one item, in contrast to GetMatSize, which reads the size of a
// stack. Worn items are not included.
int EquipmentManager::GetEquipmentSize(int id) {
    return static_cast<int>(
        std::count_if(S().bag.begin(), S().bag.end(), [&](const Equipment& e) { return e.id == id; }));
}

// Sorts a copy and compares, so a bag already in order is not written again. Positions held from
// before the call may be stale afterwards, and no event is raised to say so.
void EquipmentManager::SortEquipment() {
    std::vector<Equipment> sorted = S().bag;
    SortItems(sorted);
    if (sorted == S().bag) return;
    S().bag = std::move(sorted);
    SaveBag_Equ();
}

}  // namespace kaltor
