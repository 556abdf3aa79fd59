#pragma once
// What the built-in player can spend coins on through the game's own operations, and the purchases
// themselves: one level up for a worn item (EquipmentManager::UpdateItemLevel, coins and materials
// paid as the upgrade screen pays them) and one level of a coin skill (the purchase rule the skill
// screen uses, progress/skill_purchase.h).
//
// Instant kill and dodge are left alone: they are paid in gems, which the player keeps for the
// shop's coins when a door is out of reach.

#include <optional>
#include <set>
#include <vector>

#include "tools/autoplay/decisions.h"

namespace kaltor::autoplay {

// One option per worn item: its next upgrade's coin price; available when the bag holds the
// materials it takes. The option's id is the worn slot.
std::vector<PurchaseOption> WornUpgradeOptions();

// Buys the option; false when the game refused it.
bool BuyWornUpgrade(const PurchaseOption& option);

// One option per coin skill paid in coins: its next level's price; available when the purchase
// rule would sell it but for the price (unlocked, below its top). The option's id is the Skilltype.
std::vector<PurchaseOption> SkillLevelOptions();

// Buys the skill level through the purchase rule; false when the rule refused it.
bool BuySkillLevelOption(const PurchaseOption& option);

// What skill spending leaves for the next door (`next`, none with every room open): all it still
// needs while the room behind it is one the hero would farm, nothing while he leaves that room
// alone (`avoided`, by map index). A door to a room too strong for him opens nothing he can use;
// growing is what moves him on, and the room is judged again as he grows.
int SkillReserve(const std::optional<DoorChoice>& next, const std::set<int>& avoided);

// The cheapest available level that leaves `keep` coins; none when nothing fits.
std::optional<PurchaseOption> ChooseSkillLevel(int coins, int keep,
                                               const std::vector<PurchaseOption>& options);

}  // namespace kaltor::autoplay
