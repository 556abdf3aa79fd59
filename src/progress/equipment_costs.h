#pragma once
// What upgrading an item costs, what composing it away refunds and what splitting it returns. Pure
// functions of the item, shared by the inventory and the screens that preview the amounts. Every
// amount is worked out in 64 bits and stops at the ends of the int range.

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "data/equipment.h"

namespace kaltor {

// Invested materials and coins by level, for levels 0 to 259: entry L - 1 is what raising an item
// from level 1 to L has cost in materials, and in coins for CoinSize 300 (base) or 500 (weapon and
// clothes). Items are not capped at level 260; past the tables the same closed forms are used.
inline constexpr int kInvestedLevels = 260;

namespace costs_detail {
template <int Factor>
constexpr std::array<int, kInvestedLevels> Triangle() {
    std::array<int, kInvestedLevels> table{};
    for (int i = 0; i < kInvestedLevels; ++i) table[static_cast<std::size_t>(i)] = Factor * i * (i + 1) / 2;
    return table;
}
}  // namespace costs_detail

inline constexpr std::array<int, kInvestedLevels> kMatSize = costs_detail::Triangle<5>();
inline constexpr std::array<int, kInvestedLevels> kCoinBase = costs_detail::Triangle<600>();
inline constexpr std::array<int, kInvestedLevels> kCoinWeaponClothes = costs_detail::Triangle<1000>();

// A CoinSize above this refunds from the weapon and clothes table.
inline constexpr int kBaseRefundCoinSizeUpTo = 300;

// Materials and coins an item gives back (composing) or yields (splitting).
struct ItemReturn {
    int materialId = 0;  // the item's upgrade material; 0 when nothing is returned
    int materials = 0;
    int coins = 0;
    friend bool operator==(const ItemReturn&, const ItemReturn&) = default;
};

// Coins for the next upgrade: CoinSize x level x 2 (never below 0).
int UpgradeCoinCost(const Equipment& item);
// Upgrade materials (of the item's MatID) for the next upgrade: level x 5 (never below 0).
int UpgradeMaterialCount(const Equipment& item);

// Entry `level` - 1 of the invested tables, or its closed form beyond them; 0 for level 1 and below.
int InvestedMaterials(int level);
int InvestedCoins(int level, int coinSize);

// What composing `item` away refunds: everything its upgrades cost. Nothing for level 1.
ItemReturn InvestedIn(const Equipment& item);

// What splitting `item` yields, whatever its level: CoinSize x (q x q + 1) coins and q x 5 + 5 of
// its MatID material, q being its quality.
ItemReturn SplitReturn(const Equipment& item);

// The yield of splitting several items: one entry per material id, in the order each id first
// occurs, and the coins of all of them.
struct SplitYield {
    std::vector<std::pair<int, int>> materials;  // (material id, count)
    int coins = 0;
    friend bool operator==(const SplitYield&, const SplitYield&) = default;
};
void AddToYield(SplitYield& yield, const ItemReturn& part);

}  // namespace kaltor
