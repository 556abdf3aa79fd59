// What a chest holds and what it throws out when it is opened.

#include <algorithm>

#include "data/equipment_ids.h"
#include "loot/drop_manager.h"
#include "loot/drop_pieces.h"
#include "platform/numbers/saturating.h"
#include "progress/set_info.h"

namespace kaltor {

namespace {

using platform::SaturatingAdd;
using platform::SaturatingMul;

// An opened chest's contents land this far from it, on x and on z.
constexpr float kChestScatter = 3.0f;
// This floor applies while the coin argument is below 5000, because the argument is doubled before
// the comparison.
constexpr int kLeastBossChestCoins = 10000;
constexpr int kLeastChestCoins = 500;
// A pet in a boss chest always falls with the first equipment template.
constexpr int kChestPetTemplateDigit = 0;

}  // namespace

// Fixes the contents before the chest is opened: the coins and a boss chest's pet are settled
// here, while the extras and the side reward are drawn in PlanChestOpen.
ChestLoot DropManager::FillChest(int level, int coin, int id, bool boss) {
    ChestLoot chest;
    chest.level = level;
    chest.defID = id;
    chest.boss = boss;
    if (boss) {
        chest.dropCoin = std::max(SaturatingMul(coin, 2), kLeastBossChestCoins);
        chest.petId = getPet(level);
    } else {
        // A hero of level 20 gives 20 x 900 + 500 = 18500 coins; the floor of 500 matters only for
        // a level below 0.
        chest.dropCoin =
            std::max(kLeastChestCoins, SaturatingAdd(SaturatingMul(SetInfo::PlayerLevel(), 900), 500));
    }
    return chest;
}

DropPlan DropManager::PlanChestOpen(const ChestLoot& chest, const platform::Vec3& chestPosition) {
    DropPlan plan;
    // Each pickup takes two engine draws for its position, so one pickup more or less shifts every
    // later engine draw of the plan.
    const auto pickup = [&](DropKind kind, std::string templatePath, int id, int count) {
        const platform::Vec3 at = Scatter(chestPosition, kChestScatter);
        plan.push_back({.kind = kind,
                        .templatePath = std::move(templatePath),
                        .id = id,
                        .count = count,
                        .position = at});
    };
    const auto equipment = [&](int id, int templateDigit) {
        pickup(DropKind::equipment, EquipmentPickup(templateDigit), id, 1);
    };

    if (chest.boss) {
        if (chest.petId > 10000) equipment(chest.petId, kChestPetTemplateDigit);
        // Each round may yield 0, which the id check drops, so a boss chest gives zero to three
        // extras.
        for (int extra = 0; extra < 3; ++extra) {
            const int id = GetBossBoxEquip2(chest.level);
            if (id > kLowestEquipmentId) equipment(id, QualityOfId(id));
        }
    } else if (EngineRandom().Range(0, 5) > 2) {
        const int id = GetEnemyBoxEquip(chest.level);
        if (id > kLowestEquipmentId) equipment(id, QualityOfId(id));
    }
    if (chest.defID > 0) equipment(chest.defID, QualityOfId(chest.defID));

    // A boss chest of 10000 has a face of 666, which would make 15 pieces, so it becomes ten of
    // 1000. A normal chest of 18500 gives eight of 2312 and one of 4.
    for (int coins : ChestCoinPieces(chest.dropCoin, chest.boss))
        pickup(DropKind::coin, kCoinPickup, 0, coins);

    // Level 30 makes 150: as gems a piece of 100 and one of 50, as experience a single pickup. At
    // level 0 only the key case leaves anything.
    const int amount = SaturatingMul(chest.level, 5);
    switch (EngineRandom().Range(0, 3)) {
        case 0:
            pickup(DropKind::key, kKeyPickup, kKeyId, 1);
            break;
        case 1:
            for (int gems : TieredPieces(amount)) pickup(DropKind::gem, kGemPickup, kGemId, gems);
            break;
        default:
            if (amount > 0) pickup(DropKind::exp, kExpPickup, 0, amount);
            break;
    }
    return plan;
}

}  // namespace kaltor
