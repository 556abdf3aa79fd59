/*
 * Turns worn items and coin skills into priced options, picks a skill level that fits the purse,
 * and carries out purchases through the game's own calls. An option's id is the slot or Skilltype
 * cast to int, and the buying functions pass it back, so an option belongs with the function of
 * its own kind.
 */
#include "tools/autoplay/spending.h"

#include <cstdint>

#include "progress/equipment_costs.h"
#include "progress/equipment_manager.h"
#include "progress/skill_message.h"
#include "progress/skill_purchase.h"

#include "platform/numbers/saturating.h"

namespace kaltor::autoplay {

std::vector<PurchaseOption> WornUpgradeOptions() {
    std::vector<PurchaseOption> options;
    for (int slot = 0; slot < EquipmentManager::kSlotCount; ++slot) {
        const Equipment* item = EquipmentManager::WornItem(slot);
        if (!item) continue;
        PurchaseOption o;
        o.id = slot;
        o.cost = UpgradeCoinCost(*item);
        // Only materials are tested here; the coin price travels in cost for the caller to weigh.
        o.available = EquipmentManager::GetMatSize(item->MatID) >= UpgradeMaterialCount(*item);
        options.push_back(o);
    }
    return options;
}

bool BuyWornUpgrade(const PurchaseOption& option) {
    return EquipmentManager::UpdateItemLevel(BagItemType::穿戴装备, option.id, false);
}

std::vector<PurchaseOption> SkillLevelOptions() {
    std::vector<PurchaseOption> options;
    for (Skilltype type : SkillMessage::CoinSkills()) {
        if (SkillMessage::IsPaidInGems(type)) continue;
        const SkillOffer offer = OfferSkillLevel(type);
        PurchaseOption o;
        o.id = static_cast<int>(type);
        // A price beyond any purse reads as the int maximum, which no reserve leaves room for.
        o.cost = platform::SaturateToInt(offer.price);
        // Too few coins still counts as available, because ChooseSkillLevel weighs the price
        // against purse and reserve itself.
        o.available = offer.buyable() || offer.refusal == SkillRefusal::TooFewCoins;
        options.push_back(o);
    }
    return options;
}

bool BuySkillLevelOption(const PurchaseOption& option) {
    return BuySkillLevel(static_cast<Skilltype>(option.id)).buyable();
}

int SkillReserve(const std::optional<DoorChoice>& next, const std::set<int>& avoided) {
    if (!next || avoided.count(next->lockedRoom)) return 0;
    return next->remaining;
}

std::optional<PurchaseOption> ChooseSkillLevel(int coins, int keep,
                                               const std::vector<PurchaseOption>& options) {
    std::optional<PurchaseOption> best;
    for (const PurchaseOption& o : options) {
        if (!o.available || o.cost < 0) continue;
        // Widened to 64 bits so the subtraction cannot overflow. With 500 coins and 300 to keep, a
        // price of 200 passes and 201 does not.
        if (static_cast<std::int64_t>(coins) - o.cost < keep) continue;
        // Strictly cheaper, so the earlier option wins a tie.
        if (!best || o.cost < best->cost) best = o;
    }
    return best;
}

}  // namespace kaltor::autoplay
