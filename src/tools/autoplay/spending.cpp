/*
 * Lists level-ups for the filled worn slots and buys a chosen one, with the option's id carrying
 * the slot from one call to the other.
 */
#include "tools/autoplay/spending.h"

#include "progress/equipment_costs.h"
#include "progress/equipment_manager.h"

namespace kaltor::autoplay {

std::vector<PurchaseOption> WornUpgradeOptions() {
    std::vector<PurchaseOption> options;
    for (int slot = 0; slot < EquipmentManager::kSlotCount; ++slot) {
        const Equipment* item = EquipmentManager::WornItem(slot);
        if (!item) continue;
        PurchaseOption o;
        o.id = slot;
        o.cost = UpgradeCoinCost(*item);
        // Covers materials only; whether the coins suffice is left to ChoosePurchase.
        o.available = EquipmentManager::GetMatSize(item->MatID) >= UpgradeMaterialCount(*item);
        options.push_back(o);
    }
    return options;
}

bool BuyWornUpgrade(const PurchaseOption& option) {
    // Only the id is used here; cost and availability are not looked at again.
    return EquipmentManager::UpdateItemLevel(BagItemType::穿戴装备, option.id, false);
}

}  // namespace kaltor::autoplay
