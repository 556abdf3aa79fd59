#include "loot/drop_manager.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#include "core/game_context.h"
#include "core/time_manager.h"
#include "platform/log.h"
#include "platform/numbers/saturating.h"
#include "platform/random/random_system.h"
#include "progress/set_info.h"

namespace kaltor {

namespace {

using platform::SaturatingAdd;
using platform::SaturatingMul;

constexpr int kWeaponFamily = 2;
constexpr int kRingFamily = 4;
constexpr int kPetFamily = 5;

constexpr int EquipmentId(int family, int variant, int quality) {
    return family * 10000 + variant * 100 + quality;
}

// The kills that drop an item whatever the chance says, so a new player meets equipment early.
bool SureDropKill(int kills) {
    return kills == 10 || kills == 60 || kills == 200 || kills == 500;
}

constexpr int SumOfWeights() {
    int sum = 0;
    for (const auto& entry : DropManager::EquipmentweightDict) sum += entry.second;
    return sum;
}
static_assert(SumOfWeights() == DropManager::totalWeight, "the quality draw spans the whole weight table");

}  // namespace

int DropManager::GetWeight(int add) {
    const int drawn = Tool().Next(std::min(totalWeight, add), totalWeight + 1);
    int sum = 0;
    for (const auto& [quality, weight] : EquipmentweightDict) {
        sum += weight;
        if (sum >= drawn) return quality;
    }
    return 0;
}

int DropManager::GetDropID(int level, int type, int enemyId) {
    EnemyDieAction.Raise(enemyId);
    // The first kill of a run starts the monster chest's wait anew, so a chest never falls the
    // moment the game has started.
    if (!resetTimer) {
        resetTimer = true;
        TimeManager::ResetEnemyDropBox();
    }
    switch (static_cast<EnemyType>(type)) {
        case EnemyType::elite:
            return DropElite(level);
        case EnemyType::boss:
            return DropBoss(level, enemyId);
        default:
            return DropDef(level);
    }
}

int DropManager::DropDef(int level) {
    const int kills = SaturatingAdd(SetInfo::EnemyKillCount(), 1);
    SetInfo::EnemyKillCount.Set(kills);
    if (!SureDropKill(kills)) {
        // Better odds against monsters near the hero's level and for the day's first drops.
        const int drops = SetInfo::EnemyDropCount();
        const int levelGap = platform::SaturatingSub(SetInfo::PlayerLevel(), level);
        bool drop = false;
        if (levelGap <= 2 || drops <= 4) {
            drop = EngineRandom().Range(0, 100) < 3;
        } else if (drops <= 9) {
            drop = EngineRandom().Range(0, 200) < 3;
        } else {
            drop = EngineRandom().Range(0, 200) == 0;
        }
        if (!drop) return 0;
    }
    const int family = Family();
    const int q = GetWeight(0);
    const int variant = Variant(family);
    SetInfo::EnemyDropCount.Set(SaturatingAdd(SetInfo::EnemyDropCount(), 1));
    const int quality = level < 15 ? 0 : std::min(q, 1);
    return EquipmentId(family, variant, quality);
}

int DropManager::DropElite(int level) {
    const int family = Family();
    const int q = GetWeight(SaturatingAdd(SaturatingMul(level, 10), 300));
    if (level <= 9) {
        // Low elites give nothing. The variant is still drawn, so that the numbers after it are the
        // same as if they gave something; the result is 0, not an id in the material range.
        EngineRandom().Range(0, 3);
        return 0;
    }
    const int variant = Variant(family);
    return EquipmentId(family, variant, std::min(q, 2));
}

int DropManager::DropBoss(int level, int enemyId) {
    const int family = Family();
    int q = 0;
    if (SetInfo::GetBossKillTime(enemyId) <= 0) {
        q = GetWeight(SaturatingAdd(SaturatingMul(level, 30), 400));
        SetInfo::SetBossKillTime(enemyId, SaturatingAdd(SetInfo::GetBossKillTime(enemyId), 1));
    } else if (SetInfo::GetBossDropCount(enemyId) <= 1) {
        q = GetWeight(SaturatingAdd(SaturatingMul(level, 10), 400));
        SetInfo::SetBossDropCount(enemyId, SaturatingAdd(SetInfo::GetBossDropCount(enemyId), 1));
    } else {
        q = GetWeight(0);
    }
    const int cap = level <= 4 ? 2 : level <= 17 ? 3 : 4;
    const int variant = Variant(family);
    return EquipmentId(family, variant, std::min(q, cap));
}

int DropManager::GetEnemyBoxEquip(int level) {
    const int family = Family();
    const int q = GetWeight(0);
    const int quality = level <= 9 ? 1 : std::clamp(q, 1, 2);
    const int variant = Variant(family);
    return EquipmentId(family, variant, quality);
}

int DropManager::BossChestQuality(int level) {
    const int q = GetWeight(0);
    const int cap = level <= 4 ? 2 : level <= 9 ? 3 : 4;
    return std::min(std::max(q, 1), cap);
}

int DropManager::GetBossBoxEquip(int level) {
    const int family = Family();
    const int quality = BossChestQuality(level);
    const int variant = Variant(family);
    return EquipmentId(family, variant, quality);
}

int DropManager::GetBossBoxEquip2(int level) {
    const int family = Family();
    if (Tool().Next(0, 4) == 3) return 0;
    const int quality = BossChestQuality(level);
    const int variant = Variant(family);
    return EquipmentId(family, variant, quality);
}

int DropManager::getPet(int /*level*/) {
    const int r = EngineRandom().Range(0, 100);
    const int variant = EngineRandom().Range(0, 4);
    return EquipmentId(kPetFamily, variant, r > 94 ? 1 : 0);
}

bool DropManager::isFirst(int enemyid) {
    return SetInfo::GetBossKillTime(enemyid) <= 0;
}

void DropManager::InitBossDrop(int id) {
    // The flag says the day's reset is done. The run that does it resets every boss it sets up,
    // also beyond maxBoss, so that no boss keeps yesterday's spent draws.
    if (SetInfo::BossDrop() > 0 && !resettingBosses_) return;
    resettingBosses_ = true;
    bossCount = SaturatingAdd(bossCount, 1);
    SetInfo::SetBossDropCount(id, 0);
    if (bossCount >= maxBoss && SetInfo::BossDrop() <= 0) SetInfo::BossDrop.Set(1);
}

int DropManager::Family() {
    return Tool().Next(kWeaponFamily, kRingFamily + 1);
}

int DropManager::Variant(int family) {
    return EngineRandom().Range(0, family == kRingFamily ? 6 : 3);
}

void DropManager::UseRandom(platform::RandomSource* engineRandom) {
    engineRandom_ = engineRandom;
}

void DropManager::SeedRandomTool(int seed) {
    randomTool.emplace(seed);
}

void DropManager::ResetRun() {
    bossCount = 0;
    resetTimer = false;
    resettingBosses_ = false;
    randomTool.reset();
    engineRandom_ = nullptr;
}

platform::SeededRandom& DropManager::Tool() {
    // Seeded from where the engine's source stands, so the run's seed decides this generator too.
    // Reading the position takes no number from the engine: the numbers other parts draw, and those
    // a test has queued, stay as they were.
    if (!randomTool) {
        const platform::RandomSource::State state = EngineRandom().state();
        std::uint32_t mixed = 0;
        for (std::uint32_t word : state) mixed = std::rotl(mixed, 8) ^ word;
        randomTool.emplace(static_cast<int>(mixed));
    }
    return *randomTool;
}

platform::RandomSource& DropManager::EngineRandom() {
    if (engineRandom_) return *engineRandom_;
    if (auto* system = GameContext::system<platform::RandomSystem>()) return system->source();
    platform::LogOnce(platform::LogLevel::Warning, "DropManager.random",
                      "the drop rules drew a random number before the game was bound to an engine with "
                      "random numbers; using a stand-in seeded with 0");
    static platform::RandomSource standIn(0);
    return standIn;
}

platform::Vec3 DropManager::Scatter(const platform::Vec3& around, float reach) {
    // x before z: the order of the draws is part of what a seed reproduces.
    const float dx = EngineRandom().Range(-reach, reach);
    const float dz = EngineRandom().Range(-reach, reach);
    return {around.x + dx, around.y, around.z + dz};
}

}  // namespace kaltor
