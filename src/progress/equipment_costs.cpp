/*
 * Works out upgrade prices, composing refunds and splitting yields from an item's level, CoinSize
 * and quality. The refund for a level is the sum of the upgrade prices before it, read from a
 * table or computed by the same triangular formula beyond it. Split results can be gathered into
 * one yield that merges equal materials.
 */
#include "progress/equipment_costs.h"

#include "platform/numbers/saturating.h"

namespace kaltor {

namespace {

using platform::SaturateToInt;

// factor x n(n+1)/2 for n >= 0 without overflowing: n(n+1)/2 fits in 64 bits for any int n, and
// anything that would pass the int range stops at its end.
int Triangular(std::int64_t factor, std::int64_t n) {
    if (n <= 0 || factor <= 0) return 0;
    const std::int64_t tri = n * (n + 1) / 2;
    // Dividing the limit tests for overflow before the multiplication happens. With factor 5 and n
    // 260, tri is 33930 and the result 169650.
    if (tri > platform::kIntMax / factor) return platform::kIntMax;
    return static_cast<int>(factor * tri);
}

int NotBelowZero(std::int64_t value) {
    return value < 0 ? 0 : SaturateToInt(value);
}

}  // namespace

int UpgradeCoinCost(const Equipment& item) {
    return NotBelowZero(static_cast<std::int64_t>(item.CoinSize) * item.level * 2);
}

int UpgradeMaterialCount(const Equipment& item) {
    return NotBelowZero(static_cast<std::int64_t>(item.level) * 5);
}

int InvestedMaterials(int level) {
    // The subtraction is done in 64 bits so that the lowest int level cannot overflow. Level 3
    // gives entry 2 and 15 materials, which is the 5 and 10 paid at levels 1 and 2.
    const std::int64_t entry = static_cast<std::int64_t>(level) - 1;
    if (entry <= 0) return 0;
    if (entry < kInvestedLevels) return kMatSize[static_cast<std::size_t>(entry)];
    return Triangular(5, entry);
}

int InvestedCoins(int level, int coinSize) {
    const std::int64_t entry = static_cast<std::int64_t>(level) - 1;
    if (entry <= 0) return 0;
    // CoinSize picks one of two rates and does not scale the refund itself. At level 3 a CoinSize
    // of 300 gives 1800 coins and 500 gives 3000.
    const bool weaponOrClothes = coinSize > kBaseRefundCoinSizeUpTo;
    if (entry < kInvestedLevels) {
        const auto& table = weaponOrClothes ? kCoinWeaponClothes : kCoinBase;
        return table[static_cast<std::size_t>(entry)];
    }
    return Triangular(weaponOrClothes ? 1000 : 600, entry);
}

ItemReturn InvestedIn(const Equipment& item) {
    if (item.level <= 1) return {};
    return {item.MatID, InvestedMaterials(item.level), InvestedCoins(item.level, item.CoinSize)};
}

ItemReturn SplitReturn(const Equipment& item) {
    // Quality 3 with CoinSize 300 yields 20 materials and 3000 coins.
    const std::int64_t q = item.qualityValue();
    return {item.MatID, NotBelowZero(q * 5 + 5),
            NotBelowZero(static_cast<std::int64_t>(item.CoinSize) * (q * q + 1))};
}

void AddToYield(SplitYield& yield, const ItemReturn& part) {
    // Coins are added before the material check, so an item with no material still contributes
    // them.
    yield.coins = platform::SaturatingAdd(yield.coins, part.coins);
    if (part.materials <= 0 || part.materialId <= 0) return;  // an item without an upgrade material
    for (auto& [id, count] : yield.materials) {
        if (id == part.materialId) {
            count = platform::SaturatingAdd(count, part.materials);
            return;
        }
    }
    yield.materials.emplace_back(part.materialId, part.materials);
}

}  // namespace kaltor
