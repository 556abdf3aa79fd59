// Buying coin skill levels: what a level costs and adds, the refusals and their order, the events
// a purchase raises, and a game killed at any write of a purchase.

#include "progress/skill_purchase.h"

#include <limits>
#include <string>
#include <vector>

#include "progress/equipment_manager.h"
#include "progress/player_message.h"
#include "progress/save_keys.h"
#include "progress/set_info_fixture.h"
#include "support/crash_at_write_store.h"

namespace kaltor {
namespace {

using enum Skilltype;

constexpr int kIntMax = std::numeric_limits<int>::max();

// One row: the state before buying, the refusal expected, and the state after. On a refusal both
// purses must come back unchanged.
struct Purchase {
    const char* what;
    Skilltype type;
    int owned;
    int playerLevel;
    int coins;
    int gems;
    SkillRefusal refusal;
    int coinsAfter;
    int gemsAfter;
    // Only the one purchased level shows here, since the test sets the owned level without adding
    // its past gains: attack from 9 to 10 gives 100 + 50 = 150.
    float statAfter;  // from the stat's default
};

TEST_F(SetInfoTest, ALevelCostsItsPriceAndAddsTheGainOfTheLevelReached) {
    const Purchase cases[] = {
        {"attack 9 to 10 adds 50", 攻击力, 9, 0, 1000, 0, SkillRefusal::None, 810, 0, 150},
        {"attack 10 to 11 costs 310 and adds 60", 攻击力, 10, 0, 1000, 0, SkillRefusal::None, 690, 0, 160},
        {"the first attack level costs 10", 攻击力, 0, 0, 10, 0, SkillRefusal::None, 0, 0, 150},
        {"life is whole: 600 + 100", 生命上限, 0, 0, 10, 0, SkillRefusal::None, 0, 0, 700},
        {"life 10 to 11 adds 180", 生命上限, 10, 0, 310, 0, SkillRefusal::None, 0, 0, 780},
        {"damage reduction takes its gain whole", 伤害减免, 0, 5, 60, 0, SkillRefusal::None, 0, 0, 30},
        {"critical chance", 暴击率, 2, 15, 9000, 0, SkillRefusal::None, 0, 0, 0.06f},
        {"attack speed doubles: 2^19 x 300", 攻击速度加成, 19, 11, 157286400, 0, SkillRefusal::None, 0, 0,
         1.1f},
        {"dodge 19 to 20 costs 1,048,576 gems", 躲避, 19, 14, 5, 1048576, SkillRefusal::None, 5, 0, 0.01f},
        {"instant kill is paid in gems", 秒杀, 0, 15, 0, 10, SkillRefusal::None, 0, 0, 0.01f},
        {"one gem short of the dodge level", 躲避, 19, 14, kIntMax, 1048575, SkillRefusal::TooFewGems,
         kIntMax, 1048575, 0},
        {"one coin short", 攻击力, 10, 0, 309, kIntMax, SkillRefusal::TooFewCoins, 309, kIntMax, 100},
        {"attack range below its unlock level", 攻击距离, 0, 8, 5000, 0, SkillRefusal::Locked, 5000, 0, 8},
        {"attack range at its unlock level", 攻击距离, 0, 9, 5000, 0, SkillRefusal::None, 0, 0, 8.05f},
        {"the lock is told before the price", 攻击速度加成, 0, 10, 0, 0, SkillRefusal::Locked, 0, 0, 1},
        {"the top is told before the price", 躲避, 20, 14, 0, 0, SkillRefusal::AtTop, 0, 0, 0},
        {"dodge at its top, however rich", 躲避, 20, 30, kIntMax, kIntMax, SkillRefusal::AtTop, kIntMax,
         kIntMax, 0},
        // 50,000 levels price attack past the int range; a saturated price would equal a full purse.
        {"a price beyond the int range, a full purse", 攻击力, 50000, 0, kIntMax, 0,
         SkillRefusal::TooFewCoins, kIntMax, 0, 100},
        {"attack bonus is not sold", 攻击加成, 0, 50, kIntMax, kIntMax, SkillRefusal::NotACoinSkill, kIntMax,
         kIntMax, 0},
    };
    for (const Purchase& c : cases) {
        SCOPED_TRACE(c.what);
        // Stats and purses persist in the store, so without this an earlier row's gain would be
        // added into the next row's `statAfter`.
        store->DeleteAll();
        SetInfo::SetSkillsLevel(c.type, c.owned);
        SetInfo::PlayerLevel.Set(c.playerLevel);
        SetInfo::Coin_Count.Set(c.coins);
        SetInfo::Gem_Count.Set(c.gems);

        const SkillOffer bought = BuySkillLevel(c.type);

        EXPECT_EQ(bought.refusal, c.refusal);
        // The returned offer describes the moment before buying: `level` is the count owned then,
        // not the one reached.
        EXPECT_EQ(bought.level, c.owned);
        EXPECT_EQ(SetInfo::GetSkillsLevel(c.type), bought.buyable() ? c.owned + 1 : c.owned);
        EXPECT_EQ(SetInfo::Coin_Count(), c.coinsAfter);
        EXPECT_EQ(SetInfo::Gem_Count(), c.gemsAfter);
        // A type that is not a coin skill is left out because the pointer from SkillBaseStat is
        // dereferenced below.
        if (c.refusal != SkillRefusal::NotACoinSkill) {
            EXPECT_FLOAT_EQ(*SkillBaseStat(c.type), c.statAfter);
        }
    }
}

TEST_F(SetInfoTest, TwentyAttackLevelsMakeTwelveHundredAttackUnderTheSavedKey) {
    SetInfo::Coin_Count.Set(kIntMax);
    // Prices are 64-bit, so the sum is too.
    std::int64_t paid = 0;
    for (int i = 0; i < 20; ++i) {
        const SkillOffer offer = BuySkillLevel(攻击力);
        ASSERT_TRUE(offer.buyable()) << "level " << i;
        paid += offer.price;
    }
    EXPECT_FLOAT_EQ(PlayerMessage::Base_Attack(), 1200.0f) << "100 + 10 x 50 + 10 x 60";
    // The key is spelled out on purpose: it contains the type's name, and levels already saved
    // could not be found again if either part changed.
    EXPECT_EQ(store->GetInt("Kaltor_Skill_Level_攻击力", -1), 20);
    EXPECT_EQ(kIntMax - SetInfo::Coin_Count(), paid);
    // Owning 0 to 9 the prices add up to 20 x 45 + 100 = 1000, owning 10 to 19 to 30 x 145 + 100 =
    // 4450.
    EXPECT_EQ(paid, 5450) << "twenty prices of (10a + 20) x lv + 10";
}

// A free level skips the purse but still raises the level and the stat. Critical chance unlocks at
// 15, so it stays refused for a new player even when nothing is charged.
TEST_F(SetInfoTest, TheSkillGuidesLevelIsGivenButStillRespectsTheLock) {
    EXPECT_TRUE(BuySkillLevel(攻击力, SkillPayment::Free).buyable());
    EXPECT_EQ(SetInfo::Coin_Count(), 0);
    EXPECT_FLOAT_EQ(PlayerMessage::Base_Attack(), 150.0f);
    EXPECT_EQ(BuySkillLevel(暴击率, SkillPayment::Free).refusal, SkillRefusal::Locked);
}

// The handlers read the level and stat at the moment they are called. The coin event comes first
// and already sees level 1, which shows that the whole purchase is stored before anyone is told; a
// handler that redraws never meets a paid price without its level.
TEST_F(SetInfoTest, APurchaseIsHeardOnceItHasLandedAndARefusalIsNotHeard) {
    std::vector<std::string> heard;
    // The returned handles are kept in locals to hold the subscriptions for the whole test.
    // `heard` is declared before them, so it outlives the handlers that append to it.
    auto coins = SetInfo::OnCoinChanged.AddScoped([&](int now, int) {
        heard.push_back("coins " + std::to_string(now) + " at level " +
                        std::to_string(SetInfo::GetSkillsLevel(攻击力)));
    });
    auto sheet = EquipmentManager::OnPropertyChanged.AddScoped([&] { heard.push_back("sheet"); });
    auto skill = SetInfo::OnSkillChanged.AddScoped([&] {
        heard.push_back("skill, attack " + std::to_string(static_cast<int>(PlayerMessage::Base_Attack())));
    });
    SetInfo::Coin_Count.Set(15);
    // Filling the purse changes the coins as well; whatever that raised is dropped, so that only
    // the purchase is recorded.
    heard.clear();

    ASSERT_TRUE(BuySkillLevel(攻击力).buyable());
    EXPECT_EQ(heard, (std::vector<std::string>{"coins 5 at level 1", "sheet", "skill, attack 150"}));

    heard.clear();
    // Five coins are left, and the second attack level costs 20 x 1 + 10 = 30.
    EXPECT_EQ(BuySkillLevel(攻击力).refusal, SkillRefusal::TooFewCoins);
    EXPECT_EQ(BuySkillLevel(躲避).refusal, SkillRefusal::Locked);
    EXPECT_TRUE(heard.empty());
}

// An offer is filled in even when it is refused, so a screen can show the price and gain of a
// level the player can't buy yet. That holds for the lock as well: attack speed tells its 300
// before its unlock level is reached.
TEST_F(SetInfoTest, AnOfferTellsThePriceAndGainOfTheNextLevel) {
    SetInfo::SetSkillsLevel(攻击力, 10);
    const SkillOffer offer = OfferSkillLevel(攻击力);
    EXPECT_EQ(offer.price, 310);
    EXPECT_FLOAT_EQ(offer.gain, 60);
    EXPECT_FALSE(offer.paidInGems);
    EXPECT_EQ(offer.refusal, SkillRefusal::TooFewCoins);
    EXPECT_EQ(SetInfo::GetSkillsLevel(攻击力), 10) << "an offer buys nothing";
    EXPECT_EQ(OfferSkillLevel(攻击速度加成).price, 300);
    EXPECT_TRUE(OfferSkillLevel(秒杀).paidInGems);
}

// ---- A game killed during a purchase ----------------------------------------------------------

struct Saved {
    // Coins or gems, whichever the case spends.
    int purse = 0;
    int level = 0;
    float stat = 0;
    friend bool operator==(const Saved&, const Saved&) = default;
};

// Lets a failed comparison print the three values rather than raw bytes.
std::ostream& operator<<(std::ostream& out, const Saved& s) {
    return out << "purse " << s.purse << ", level " << s.level << ", stat " << s.stat;
}

template <class T>
T Read(const testing::CrashAtWriteStore::Contents& saved, std::string_view key, T def) {
    // A key not written yet reads as the default, as it would in a new game. `std::get` throws if
    // the value was saved under another type, so T has to match how the stat is stored.
    auto it = saved.find(key);
    return it == saved.end() ? def : std::get<T>(it->second);
}

struct CrashCase {
    const char* what;
    Skilltype type;
    bool gems;
    // The life stat is saved as an int, the other two as floats; this picks the type to read.
    bool wholeStat;
    std::string_view statKey;
    // The value that counts when the stat has not been written, as is the case before the
    // purchase.
    float statDefault;
};

class SkillPurchaseCrashTest : public ::testing::TestWithParam<int> {};

// Purse, level and stat have to change together. A restart that finds the price paid without the
// level, or the level without its stat, matches neither snapshot and fails.
TEST_P(SkillPurchaseCrashTest, AKillAtAnyWriteLeavesTheOldOrTheNewPurseLevelAndStat) {
    const CrashCase cases[] = {
        {"attack for coins", 攻击力, false, false, SetInfo::Attack.key(), 100},
        {"life for coins", 生命上限, false, true, SetInfo::HP_Max.key(), 600},
        {"dodge for gems", 躲避, true, false, SetInfo::Elude.key(), 0},
    };
    constexpr int kCases = sizeof cases / sizeof cases[0];
    // One number selects both case and write: the remainder picks the case and the quotient the
    // write. Parameter 7 gives 7 % 3 = 1, life, and 7 / 3 + 1 = 3, killed at its third write.
    const CrashCase& c = cases[GetParam() % kCases];
    const int crashAt = GetParam() / kCases + 1;
    SCOPED_TRACE(::testing::Message() << c.what << ", killed at write " << crashAt);

    testing::CrashAtWriteStore store;
    SetInfo::Bind(&store);
    // Level 20 is above every unlock level used here, and 1000 covers the price with three levels
    // owned: 20 x 3 + 10 = 70 coins for attack, 2 x 2^3 = 16 gems for dodge.
    SetInfo::PlayerLevel.Set(20);
    SetInfo::SetSkillsLevel(c.type, 3);
    (c.gems ? SetInfo::Gem_Count : SetInfo::Coin_Count).Set(1000);
    const std::string levelKey = save_keys::SkillLevel(c.type);
    auto read = [&](const testing::CrashAtWriteStore::Contents& saved) {
        Saved s;
        s.purse = Read<int>(saved, c.gems ? SetInfo::Gem_Count.key() : SetInfo::Coin_Count.key(), 0);
        s.level = Read<int>(saved, levelKey, 0);
        s.stat = c.wholeStat
                     ? static_cast<float>(Read<int>(saved, c.statKey, static_cast<int>(c.statDefault)))
                     : Read<float>(saved, c.statKey, c.statDefault);
        return s;
    };
    const Saved before = read(testing::CrashAtWriteStore::ContentsOf(store));
    // Armed only after the setup and the `before` snapshot, so that the kill falls within the
    // purchase.
    store.Arm(crashAt);

    // The purchase runs to its end in this process even when a kill is due. That makes both
    // outcomes available from one run: the finished contents, and what a restart would have found.
    ASSERT_TRUE(BuySkillLevel(c.type).buyable());
    const Saved after = read(testing::CrashAtWriteStore::ContentsOf(store));
    const Saved restarted = read(store.AfterCrash());
    // The store is a local of this test, so SetInfo lets go of it before it is destroyed.
    SetInfo::Bind(nullptr);

    // If the purchase changed nothing, the either-or check below would pass without proving
    // anything.
    ASSERT_NE(before, after);
    EXPECT_TRUE(restarted == before || restarted == after)
        << "a restart found " << restarted << "; before: " << before << "; after: " << after;
    // When the purchase made fewer writes than `crashAt`, no kill took place and the old state is
    // no longer acceptable.
    if (!store.Crashed()) {
        EXPECT_EQ(restarted, after);
    }
}

// Three cases with fewer than five writes each: the last runs see the purchase whole.
INSTANTIATE_TEST_SUITE_P(EveryWrite, SkillPurchaseCrashTest, ::testing::Range(0, 15));

}  // namespace
}  // namespace kaltor
