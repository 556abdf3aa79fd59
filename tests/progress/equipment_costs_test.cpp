/*
 * Checks the arithmetic of equipment prices: what an upgrade costs, what composing an item away
 * refunds, and what splitting one returns. The functions under test take an Equipment value, so a
 * small builder supplies items that differ only in the fields that matter. The refund tables are
 * compared with running sums of the upgrade prices, which ties the two sets of numbers together.
 * Extreme levels and coin sizes show that results stop at the int limit.
 */
#include "progress/equipment_costs.h"

#include <gtest/gtest.h>

#include <limits>

namespace kaltor {
namespace {

constexpr int kMax = std::numeric_limits<int>::max();

// Builds an item with the fields the prices depend on; the defaults suit the tests where quality
// and material make no difference.
Equipment Gear(int level, int coinSize, EquipmentQuality quality = EquipmentQuality::绿, int matId = 10011) {
    Equipment e;
    e.id = 40001;
    e.level = level;
    e.CoinSize = coinSize;
    e.quality = quality;
    e.MatID = matId;
    return e;
}

TEST(InvestmentTables, HoldWhatTheUpgradesFromLevelOneCost) {
    EXPECT_EQ((std::vector<int>{kMatSize[0], kMatSize[1], kMatSize[2], kMatSize[3], kMatSize[4]}),
              (std::vector<int>{0, 5, 15, 30, 50}));
    EXPECT_EQ((std::vector<int>{kCoinBase[0], kCoinBase[1], kCoinBase[2], kCoinBase[3]}),
              (std::vector<int>{0, 600, 1800, 3600}));
    EXPECT_EQ((std::vector<int>{kCoinWeaponClothes[0], kCoinWeaponClothes[1], kCoinWeaponClothes[2]}),
              (std::vector<int>{0, 1000, 3000}));
    // Entry L - 1 is the sum of the upgrade prices from level 1 to L (CoinSize 300 and 500).
    long long materials = 0, base = 0, weapon = 0;
    // The upgrade bought at a level leads to the next one, whose entry has this same index. At
    // level 3 the sums are 5 + 10 + 15 = 30 materials and 600 + 1200 + 1800 = 3600 coins, which
    // are entries 3. The sums are long long so that they cannot wrap before they are compared.
    for (int level = 1; level < kInvestedLevels; ++level) {
        const std::size_t entry = static_cast<std::size_t>(level);
        materials += UpgradeMaterialCount(Gear(level, 300));
        base += UpgradeCoinCost(Gear(level, 300));
        weapon += UpgradeCoinCost(Gear(level, 500));
        ASSERT_EQ(kMatSize[entry], materials) << level;
        ASSERT_EQ(kCoinBase[entry], base) << level;
        ASSERT_EQ(kCoinWeaponClothes[entry], weapon) << level;
    }
}

// For level L the material refund is 5 * (L - 1) * L / 2, and the coin refund has 600 or 1000 in
// place of the 5. Level 4 gives 5 * 3 * 4 / 2 = 30. Levels 0 and 1 refund nothing. The products
// written out in the table fit in an int; the largest is 1000 * 999 * 1000 = 999,000,000.
TEST(Refund, ComposingAnItemAwayGivesBackWhatItsUpgradesCost) {
    struct Case {
        int level, coinSize;
        int materials, coins;
    } const cases[] = {
        {1, 300, 0, 0},  // never upgraded
        {0, 300, 0, 0},
        {4, 300, 30, 3600},
        {4, 301, 30, 6000},  // above 300: the weapon and clothes table
        {2, 50, 5, 600},     // small items refund from the base table too
        {260, 300, kMatSize[259], kCoinBase[259]},
        // Past the tables the same closed form goes on ...
        {261, 300, 5 * 260 * 261 / 2, 600 * 260 * 261 / 2},
        {1000, 500, 5 * 999 * 1000 / 2, 1000 * 999 * 1000 / 2},
        // ... and stops at the end of the int range.
        {100000, 500, kMax, kMax},
        {kMax, 300, kMax, kMax},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + ", CoinSize " + std::to_string(c.coinSize));
        const ItemReturn r = InvestedIn(Gear(c.level, c.coinSize));
        EXPECT_EQ(r.materials, c.materials);
        EXPECT_EQ(r.coins, c.coins);
        // The material id is filled in only when there is something to give back, and is 0
        // otherwise.
        EXPECT_EQ(r.materialId, c.materials > 0 ? 10011 : 0);
    }
}

// At level 3 with CoinSize 300 the price is 300 * 3 * 2 = 1800 coins and 5 * 3 = 15 materials. A
// result past the int range is held at the maximum, and a negative CoinSize gives a price of 0.
TEST(UpgradeCost, IsCoinSizeTimesLevelTimesTwoAndFiveMaterialsALevel) {
    struct Case {
        int level, coinSize;
        int coins, materials;
    } const cases[] = {
        {3, 300, 1800, 15}, {3, 100, 600, 15},
        {1, 500, 1000, 5},  {kMax, 300, kMax, kMax},  // no wrap round to a negative price
        {2, -50, 0, 10},                              // a broken table never pays the player for upgrading
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UpgradeCoinCost(Gear(c.level, c.coinSize)), c.coins) << c.level << " " << c.coinSize;
        EXPECT_EQ(UpgradeMaterialCount(Gear(c.level, c.coinSize)), c.materials) << c.level;
    }
}

// Quality picks both the coin multiplier and the material count: 紫 pays 300 * 10 = 3000 and 蓝 pays
// 50 * 5 = 250. Repeating each case at levels 1 and 9 shows that upgrades play no part, and the
// last case shows the coins held at the int maximum.
TEST(Split, ReturnsByQualityWhateverTheLevel) {
    struct Case {
        EquipmentQuality quality;
        int coinSize;
        int coins, materials;
    } const cases[] = {
        {EquipmentQuality::紫, 300, 3000, 20},
        {EquipmentQuality::蓝, 50, 250, 15},
        {EquipmentQuality::白, 300, 300, 5},
        {EquipmentQuality::黑, kMax, kMax, 35},
    };
    for (const Case& c : cases) {
        for (int level : {1, 9}) {
            const ItemReturn r = SplitReturn(Gear(level, c.coinSize, c.quality));
            EXPECT_EQ(r, (ItemReturn{10011, c.materials, c.coins}))
                << static_cast<int>(c.quality) << " " << level;
        }
    }
}

TEST(Split, AYieldMergesMaterialsInTheOrderTheyFirstOccur) {
    SplitYield yield;
    AddToYield(yield, SplitReturn(Gear(1, 50, EquipmentQuality::蓝, 10011)));
    AddToYield(yield, SplitReturn(Gear(1, 300, EquipmentQuality::白, 10010)));
    AddToYield(yield, SplitReturn(Gear(5, 50, EquipmentQuality::蓝, 10011)));
    AddToYield(yield, SplitReturn(Gear(1, 10, EquipmentQuality::白, 0)));  // no upgrade material: coins only
    // The two 蓝 items add 15 each to one entry for 10011, which stays ahead of 10010 because it
    // came first.
    EXPECT_EQ(yield.materials, (std::vector<std::pair<int, int>>{{10011, 30}, {10010, 5}}));
    EXPECT_EQ(yield.coins, 250 + 300 + 250 + 10);
}

}  // namespace
}  // namespace kaltor
