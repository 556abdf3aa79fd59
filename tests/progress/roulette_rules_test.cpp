// The roulette's rules over a fresh save with the shipped item tables: the doubling price and where
// it saturates, draws that run through upgrade stops to one item, the quality's cap, coin rolls
// refused without a write, one store group for a roll, and the shipped roulette table itself.

#include "progress/roulette_rules.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "platform/random/random_source.h"
#include "progress/equipment_manager.h"
#include "progress/inventory_fixture.h"
#include "progress/set_info.h"
#include "support/content_files.h"

namespace kaltor {
namespace {

// Drives the roulette through its static functions and checks what a roll does to coins, roll
// count, bag and store. Scripted integers stand in for the random draws: one for each sector the
// wheel stops at, then one for the variant of the item. Prices double from a base of 300 with the
// saved roll count, and a roll is refused before anything is drawn or written. The prize table and
// the item tables are static, so the fixture sets them before a test and puts them back after it.
constexpr std::int64_t kInt64Max = std::numeric_limits<std::int64_t>::max();

class RouletteRulesTest : public SetInfoTest {
protected:
    // A table loaded by an earlier test would still be in use, hence the reset. The shipped item
    // tables are needed because the expected ids, such as 50202, are not in the small fixture
    // table.
    RouletteRulesTest() {
        RouletteRules::ResetTable();
        EquipmentManager::Init(testing::ReadContentFile("Data/Equipment.json"),
                               testing::ReadContentFile("Data/Attributes.json"));
    }
    // Static tables outlive the fixture object; empty ones keep a later test from finding the
    // shipped items by accident.
    ~RouletteRulesTest() override {
        RouletteRules::ResetTable();
        EquipmentManager::Init(testing::EquipmentTableText({}), testing::AttributeTableText({}));
    }
    static int BagCount() { return static_cast<int>(EquipmentManager::equipmentInBag().size()); }

    // The fixed seed makes a draw that no script covers repeat from run to run.
    platform::RandomSource random{5};
};

// The price is base x 2^rolls. 300 lies between 2^8 and 2^9, so 54 doublings stay below 2^63 and
// the 55th passes it, where the price stops at the largest value instead of overflowing.
TEST(RoulettePrice, DoublesWithEachRollOfTheDayAndStopsAtTheEndOf64Bits) {
    struct Case {
        int rolls;
        std::int64_t price;
    };
    const Case cases[] = {
        {0, 300},          {1, 600},
        {3, 2400},         {22, 300LL << 22},  // past the 32-bit range, still exact
        {54, 300LL << 54}, {55, kInt64Max},    // 300 x 2^55 no longer fits
        {5000, kInt64Max}, {-4, 300},          // a count saved below 0 counts as none
    };
    for (const Case& c : cases) EXPECT_EQ(RouletteRules::Price(300, c.rolls), c.price) << c.rolls << " rolls";
}

TEST_F(RouletteRulesTest, UpgradeStopsRaiseTheQualityAndTheFinalSectorNamesTheSeries) {
    struct Case {
        std::vector<int> script;  // sectors drawn, then the variant
        std::vector<int> stops;
        int itemId;
    };
    // An item id is the sector's base + 100 x variant + quality. For {0, 0, 3, 2}, two upgrades
    // give quality 2 and sector 3 has base 50000, so variant 2 is 50000 + 200 + 2 = 50202.
    const Case cases[] = {
        {{3, 1}, {3}, 50100}, {{0, 0, 3, 2}, {0, 0, 3}, 50202},  // two upgrades, then the pets: a blue pet
        {{1, 2}, {1}, 20200}, {{0, 5, 0}, {0, 5}, 30001},       {{2, 5}, {2}, 40500}, {{4, 0}, {4}, 40000},
    };
    for (const Case& c : cases) {
        random.ScriptInts(c.script);
        const RouletteRoll roll = RouletteRules::Draw(random);
        EXPECT_EQ(roll.stops, c.stops);
        // The stops include the final item sector, so the upgrades are one fewer than the stops.
        EXPECT_EQ(roll.quality, static_cast<int>(c.stops.size()) - 1);
        EXPECT_EQ(roll.itemId, c.itemId);
        EXPECT_NE(EquipmentManager::GetEquipmentDataByID(roll.itemId), nullptr) << roll.itemId;
        // Nothing left over shows that a draw takes one number for each stop and one for the
        // variant.
        EXPECT_EQ(random.ScriptedIntsLeft(), 0u);
    }
}

TEST_F(RouletteRulesTest, AtTheTopQualityTheUpgradeSectorIsNoLongerDrawn) {
    // Six upgrades reach black; the seventh draw is among the item sectors only, so a scripted 0 is
    // lifted to the first item sector instead of asking for a quality the tables do not have.
    random.Script({0, 0, 0, 0, 0, 0, 0, 0});
    const RouletteRoll roll = RouletteRules::Draw(random);
    EXPECT_EQ(roll.quality, 6);
    EXPECT_EQ(roll.stops, (std::vector<int>{0, 0, 0, 0, 0, 0, 1}));
    // Six of the eight zeros are upgrades, the seventh comes out as sector 1 and the last picks
    // variant 0: 20000 + 0 + 6 = 20006.
    EXPECT_EQ(roll.itemId, 20006);
    EXPECT_NE(EquipmentManager::GetEquipmentDataByID(roll.itemId), nullptr);
}

TEST_F(RouletteRulesTest, SectorsZeroZeroThreeGiveOneBluePetForOnePayment) {
    SetInfo::Coin_Count.Set(1000);
    random.Script({0, 0, 3, 1});
    const RouletteRoll roll = RouletteRules::PaidRoll(300, random);
    ASSERT_EQ(roll.refusal, RouletteRefusal::None);
    EXPECT_EQ(roll.itemId, 50102);
    EXPECT_EQ(SetInfo::Coin_Count(), 700) << "paid once, not once per stop";
    EXPECT_EQ(SetInfo::RollCount(), 1);
    ASSERT_EQ(BagCount(), 1);
    const Equipment& item = EquipmentManager::equipmentInBag().front();
    EXPECT_EQ(item.id, 50102);
    EXPECT_EQ(item.quality, EquipmentQuality::蓝);
    // The roll raised the count to 1, so the next price is 300 x 2.
    EXPECT_EQ(RouletteRules::NextPrice(), 600);
}

TEST_F(RouletteRulesTest, ARefusedCoinRollWritesNothingAndDrawsNoNumber) {
    struct Case {
        const char* what;
        int coins;
        bool bagFull;
        RouletteRefusal refusal;
    };
    const Case cases[] = {
        {"one coin short", 299, false, RouletteRefusal::TooFewCoins},
        {"a full bag", 100000, true, RouletteRefusal::BagFull},
    };
    for (const Case& c : cases) {
        SetInfo::Coin_Count.Set(c.coins);
        // Filling the bag has to come before the keys are noted, or its own writes could be taken
        // for those of the refused roll.
        if (c.bagFull) EquipmentManager::AddItem(20000, EquipmentManager::EmptyCount());
        const std::vector<std::string> keys = store->Keys();
        random.Script({3, 0});
        const RouletteRoll roll = RouletteRules::PaidRoll(300, random);
        EXPECT_EQ(roll.refusal, c.refusal) << c.what;
        EXPECT_EQ(SetInfo::Coin_Count(), c.coins) << c.what;
        EXPECT_EQ(SetInfo::RollCount(), 0) << c.what;
        // The key list shows an entry that was newly created; the coin and count checks cover
        // values changed under existing keys.
        EXPECT_EQ(store->Keys(), keys) << c.what;
        EXPECT_EQ(random.ScriptedIntsLeft(), 2u) << c.what << ": a refused roll drew numbers";
        // Both numbers are still waiting after a refusal, so they are dropped before the next case
        // scripts its own.
        random.ClearScript();
    }
}

TEST_F(RouletteRulesTest, ARollLandsInTheStoreAsOneGroup) {
    SetInfo::Coin_Count.Set(5000);
    struct Case {
        const char* what;
        bool paid;
    };
    for (const Case& c : {Case{"a coin roll", true}, Case{"a video roll", false}}) {
        testing::GroupWatchingStore watching(*store);
        SetInfo::Bind(&watching);
        random.Script({0, 2, 1});
        // The count is 0 at the paid roll, for which NextPrice would say 300, yet 600 is handed in
        // and 5000 drops to 4400: PaidRoll takes the price it is given.
        const RouletteRoll roll =
            c.paid ? RouletteRules::PaidRoll(600, random) : RouletteRules::RewardedRoll(random);
        // Goes before the assertions, since a failed ASSERT returns at once and would leave
        // SetInfo bound to a watcher that is about to be destroyed.
        SetInfo::Bind(store.get());
        ASSERT_EQ(roll.refusal, RouletteRefusal::None) << c.what;
        EXPECT_EQ(watching.groups, 1) << c.what;
        // With no changes noted, the loop below would pass without checking anything.
        ASSERT_FALSE(watching.changes.empty()) << c.what;
        // A count of 0 would mean a write outside the group, 2 a group nested in another.
        for (const auto& change : watching.changes)
            EXPECT_EQ(change.openGroups, 1) << c.what << ": " << change.key;
    }
    EXPECT_EQ(SetInfo::Coin_Count(), 4400) << "the video roll pays no coins";
    EXPECT_EQ(SetInfo::RollCount(), 2);
    EXPECT_EQ(BagCount(), 2);
}

TEST_F(RouletteRulesTest, APriceBeyondThePurseIsRefusedAndTheCountStopsAtItsEnd) {
    SetInfo::Coin_Count.Set(std::numeric_limits<int>::max());
    SetInfo::RollCount.Set(std::numeric_limits<int>::max());
    EXPECT_EQ(RouletteRules::NextPrice(), kInt64Max);
    EXPECT_FALSE(RouletteRollAffordable());
    // Even a purse at the int limit is too small here. The comparison needs 64 bits: cut to its
    // low 32 bits, this price would read as -1 and seem affordable.
    EXPECT_EQ(RouletteRules::PaidRoll(RouletteRules::NextPrice(), random).refusal,
              RouletteRefusal::TooFewCoins);
    random.Script({1, 0});
    ASSERT_EQ(RouletteRules::RewardedRoll(random).refusal, RouletteRefusal::None);
    EXPECT_EQ(SetInfo::RollCount(), std::numeric_limits<int>::max()) << "the count wrapped round";
}

TEST_F(RouletteRulesTest, TheBuiltInPlayerAsksWhetherACoinRollIsAffordable) {
    // Two rolls make the price 300 x 4 = 1200, so the two purses lie on either side of the limit.
    SetInfo::RollCount.Set(2);
    SetInfo::Coin_Count.Set(1199);
    EXPECT_FALSE(RouletteRollAffordable()) << "1199 of 1200";
    SetInfo::Coin_Count.Set(1200);
    EXPECT_TRUE(RouletteRollAffordable());
    // The coins already suffice at this point, which leaves the full bag as the only reason to
    // refuse.
    EquipmentManager::AddItem(20000, EquipmentManager::EmptyCount());
    EXPECT_FALSE(RouletteRollAffordable()) << "a full bag";
}

TEST_F(RouletteRulesTest, TheShippedTableIsThePrizeTableAndEveryPrizeIsAnItem) {
    const RouletteTableLoad load = RouletteRules::Load(testing::ReadContentFile("Data/Roulette.json"));
    ASSERT_TRUE(load.ok) << (load.problems.empty() ? "" : load.problems.front());
    const RouletteTable& table = RouletteRules::Table();
    EXPECT_EQ(table.basePrice, 300);
    ASSERT_EQ(table.sectors.size(), 6u);
    // A default-constructed table holds the built-in sectors, so the loop compares the shipped
    // file with the values used when no file is loaded.
    const RouletteTable builtIn;
    for (std::size_t i = 0; i < table.sectors.size(); ++i) {
        const RouletteSector& s = table.sectors[i];
        EXPECT_EQ(s.upgrade, builtIn.sectors[i].upgrade) << "sector " << i;
        EXPECT_EQ(s.idBase, builtIn.sectors[i].idBase) << "sector " << i;
        EXPECT_EQ(s.variants, builtIn.sectors[i].variants) << "sector " << i;
        // The upgrade sector leads to another draw and names no item, so it has no ids to look up.
        if (s.upgrade) continue;
        for (int variant = 0; variant < s.variants; ++variant)
            for (int quality = 0; quality <= table.topQuality; ++quality) {
                const int id = RouletteRules::ItemId(s, quality, variant);
                const Equipment* item = EquipmentManager::GetEquipmentDataByID(id);
                ASSERT_NE(item, nullptr) << "sector " << i << " names item " << id;
                EXPECT_EQ(item->qualityValue(), quality) << id;
                EXPECT_EQ(item->itemType, ItemsType::装备) << id;
            }
    }
}

TEST_F(RouletteRulesTest, ATableTheWheelCannotSpinIsRefusedAndTheOneInUseStays) {
    struct Case {
        const char* what;
        const char* text;
    };
    // A table needs six sectors with the upgrade first, at least one variant in each item sector
    // and a price above 0.
    const Case cases[] = {
        {"not JSON", "{sectors"},
        {"five sectors", R"({"sectors": [{"upgrade": true}, {"idBase": 20000, "variants": 3},
            {"idBase": 20000, "variants": 3}, {"idBase": 20000, "variants": 3}, {"idBase": 20000, "variants": 3}]})"},
        {"the upgrade elsewhere", R"({"sectors": [{"idBase": 20000, "variants": 3}, {"upgrade": true},
            {"idBase": 20000, "variants": 3}, {"idBase": 20000, "variants": 3}, {"idBase": 20000, "variants": 3},
            {"idBase": 20000, "variants": 3}]})"},
        {"no variants", R"({"sectors": [{"upgrade": true}, {"idBase": 20000, "variants": 0},
            {"idBase": 20000, "variants": 3}, {"idBase": 20000, "variants": 3}, {"idBase": 20000, "variants": 3},
            {"idBase": 20000, "variants": 3}]})"},
        {"a free roll", R"({"basePrice": 0})"},
    };
    for (const Case& c : cases) {
        const RouletteTableLoad load = RouletteRules::Load(c.text, "Data/Roulette");
        EXPECT_FALSE(load.ok) << c.what;
        // Checked with ASSERT because the next line reads the first problem.
        ASSERT_FALSE(load.problems.empty()) << c.what;
        EXPECT_NE(load.problems.front().find("content/Data/Roulette.json"), std::string::npos) << c.what;
        // The refused sector lists have base 20000 at this index, so a table taken over even in
        // part would show here; the price below does the same for the free roll.
        EXPECT_EQ(RouletteRules::Table().sectors[3].idBase, 50000) << c.what;
        EXPECT_EQ(RouletteRules::Table().basePrice, 300) << c.what;
    }
}

}  // namespace
}  // namespace kaltor
