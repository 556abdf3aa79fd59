#pragma once
// What the built-in player can spend coins on through the game's own operations, and the purchase
// itself. So far that is one level up for a worn item (EquipmentManager::UpdateItemLevel, coins and
// materials paid as the upgrade screen pays them). Skill levels bought with coins have no game
// operation yet (their screen is still to come), so they are not offered here.

#include <vector>

#include "tools/autoplay/decisions.h"

namespace kaltor::autoplay {

// One option per worn item: its next upgrade's coin price; available when the bag holds the
// materials it takes. The option's id is the worn slot.
std::vector<PurchaseOption> WornUpgradeOptions();

// Buys the option; false when the game refused it.
bool BuyWornUpgrade(const PurchaseOption& option);

}  // namespace kaltor::autoplay
