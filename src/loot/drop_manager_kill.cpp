// What a monster's death leaves besides its equipment draw, and how a plan becomes objects.

#include <algorithm>

#include "core/time_manager.h"
#include "data/equipment_ids.h"
#include "loot/drop_manager.h"
#include "loot/drop_pieces.h"
#include "platform/numbers/saturating.h"

namespace kaltor {

namespace {

using platform::SaturatingAdd;
using platform::SaturatingMul;

// Pickups of a kill land this far from the death position, on x and on z.
constexpr float kKillScatter = 2.0f;

// Upgrade materials a monster may drop: the first four of the table's materials, the ring dust
// twice as often as each of the others (two of the five draws land on it).
constexpr int kFirstDroppedMaterial = 10100;
constexpr int kLastDroppedMaterial = 10103;

}  // namespace

// All three amounts are worked out first and switched off last, because the coins depend on
// whether stones are dropped.
KillAmounts DropManager::KillAmountsFor(EnemyType type, int level, bool dropCoin, bool dropGem,
                                        bool dropStone) {
    const int l = level;
    KillAmounts a;
    switch (type) {
        case EnemyType::boss:
            // The second term grows in steps of ten levels through integer division: level 25
            // gives 37500 + 200 = 37700.
            a.coin = SaturatingAdd(SaturatingMul(l, 1500), SaturatingMul(l / 10, 100));
            a.gem = SaturatingMul(l, 5);
            a.stone = SaturatingMul(l, 10);
            break;
        case EnemyType::elite:
            a.coin = SaturatingAdd(SaturatingMul(l, 50), SaturatingMul(l / 10, 20));
            a.gem = SaturatingMul(l, 2);
            a.stone = SaturatingMul(l, 2);
            break;
        default:
            a.coin = SaturatingAdd(SaturatingMul(l, 10), SaturatingMul(l / 10, 10));
            a.gem = l;
            // Dividing first rounds down to a multiple of 5, so level 23 gives 20 stones and
            // levels below 5 give none.
            a.stone = SaturatingMul(l / 5, 5);
            break;
    }
    // Points without stones make up for them in coins.
    if (l >= 10 && !dropStone) a.coin = platform::SaturatingToInt(static_cast<float>(a.coin) * 2.5f);
    // This must follow the stone compensation. A normal monster of level 23 has 230 + 20 = 250
    // coins, or 625 without stones, and 0 if its coins are off.
    if (!dropCoin) a.coin = 0;
    if (!dropGem) a.gem = 0;
    if (!dropStone) a.stone = 0;
    return a;
}

// The order of the steps decides both the order of the objects and which random numbers each one
// gets, so moving a step changes what a seed reproduces.
DropPlan DropManager::PlanEnemyDeath(const EnemyDeath& death) {
    DropPlan plan;
    const auto pickup = [&](DropKind kind, std::string templatePath, int id, int count) {
        const platform::Vec3 at = Scatter(death.position, kKillScatter);
        plan.push_back({.kind = kind,
                        .templatePath = std::move(templatePath),
                        .id = id,
                        .count = count,
                        .position = at});
    };
    const auto equipment = [&](int id, int templateDigit) {
        pickup(DropKind::equipment, EquipmentPickup(templateDigit), id, 1);
    };
    // A chest stands exactly at the death position and takes no scatter draws; its count carries
    // the coin amount of the kill.
    const auto chest = [&](int mainItem, bool boss) {
        plan.push_back({.kind = DropKind::chest,
                        .templatePath = "",
                        .id = mainItem,
                        .count = death.amounts.coin,
                        .position = death.position,
                        .level = death.level,
                        .boss = boss});
    };
    // This has to run once for every death even when nothing falls, since GetDropID also raises
    // EnemyDieAction and updates the counters in the save.
    const auto item = [&] {
        const int id = GetDropID(death.level, static_cast<int>(death.type), death.dropId);
        if (id >= kLowestEquipmentId) equipment(id, QualityOfId(id));
    };
    const auto material = [&] {
        // Passes on 0 and 1 of ten values, so one time in five.
        if (EngineRandom().Range(0, 10) > 1) return;
        // Range leaves out its top, so this draws 10100 to 10104, and the minimum folds 10104 onto
        // 10103.
        const int id = std::min(EngineRandom().Range(kFirstDroppedMaterial, kLastDroppedMaterial + 2),
                                kLastDroppedMaterial);
        const int count = EngineRandom().Range(2, 6);
        pickup(DropKind::material, kMaterialPickup, id, count);
    };

    if (death.type == EnemyType::boss) {
        // Must come before item(): DropBoss records the first kill there, after which isFirst is
        // false and the pet would never fall.
        if (isFirst(death.dropId) && death.room == kFirstKillPetRoom) {
            const int pet = getPet(death.level);
            equipment(pet, QualityOfId(pet));
        }
        chest(GetBossBoxEquip(death.level), true);
        item();
        material();
    } else {
        item();
        // 69 of 100 values pass, and material() then draws its own one in five, so about 14 kills
        // in 100 leave a material.
        if (EngineRandom().Range(0, 100) > 30) material();
        // The clock is read after item(), because the first GetDropID of a run restarts it;
        // restarting it again here begins the wait for the next chest.
        if (TimeManager::EnemyDropBox()) {
            TimeManager::ResetEnemyDropBox();
            chest(GetEnemyBoxEquip(death.level), false);
        }
    }
    // For example, 625 coins fall as three pickups of 200 and one of 25.
    for (int coins : TieredPieces(death.amounts.coin)) pickup(DropKind::coin, kCoinPickup, 0, coins);
    // Up to 499 gems fall as one pickup; 1200 would need twelve of 100 and so become ten of 120.
    for (int gems : KillGemPieces(death.amounts.gem)) pickup(DropKind::gem, kGemPickup, kGemId, gems);
    for (int stones : KillGemPieces(death.amounts.stone))
        pickup(DropKind::stone, kStonePickup, kStoneId, stones);
    return plan;
}

void DropManager::Place(const DropPlan& plan) {
    for (const DropEntry& entry : plan) {
        if (entry.kind == DropKind::chest) {
            if (hooks.showChest)
                hooks.showChest(entry.position, entry.level, entry.count, entry.id, entry.boss);
        } else if (hooks.placePickup) {
            hooks.placePickup(entry);
        }
    }
}

// The returned plan is what was decided, so it also holds entries that an empty hook skipped.
DropPlan DropManager::DropForEnemy(const EnemyDeath& death) {
    DropPlan plan = PlanEnemyDeath(death);
    Place(plan);
    return plan;
}

}  // namespace kaltor
