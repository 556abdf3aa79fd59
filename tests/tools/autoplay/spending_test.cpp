// The skill levels the built-in player may buy: only coin-paid skills the rule would sell but for
// the price, priced as the rule prices them, and bought through the rule.

#include "tools/autoplay/spending.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "progress/player_message.h"
#include "progress/set_info.h"
#include "support/fresh_save.h"

namespace kaltor::autoplay {
namespace {

using enum Skilltype;

class AutoplaySkillSpending : public ::testing::Test, public testing::FreshSave {
protected:
    // A null result means the skill is not offered at all, which differs from offered but
    // unavailable. The pointer looks into the given vector, so that vector must outlive it.
    static const PurchaseOption* Find(const std::vector<PurchaseOption>& options, Skilltype type) {
        auto it = std::find_if(options.begin(), options.end(),
                               [type](const PurchaseOption& o) { return o.id == static_cast<int>(type); });
        return it == options.end() ? nullptr : &*it;
    }
};

TEST_F(AutoplaySkillSpending, OffersTheCoinSkillsTheRuleWouldSellButForThePrice) {
    SetInfo::PlayerLevel.Set(14);
    SetInfo::SetSkillsLevel(攻击力, 10);
    SetInfo::SetSkillsLevel(攻击速度加成, 20);  // at its top
    // Plenty of gems, so a missing gem skill cannot be put down to its price.
    SetInfo::Gem_Count.Set(1000000);
    const std::vector<PurchaseOption> options = SkillLevelOptions();

    struct Case {
        Skilltype type;
        bool offered;
        bool available;
        int cost;
    };
    // The cost of an unavailable row is never compared, so the 0 and 3000 there have no effect.
    for (const Case& c :
         {Case{攻击力, true, true, 310}, Case{生命上限, true, true, 10}, Case{攻击速度加成, true, false, 0},
          Case{暴击率, true, false, 3000}, Case{移动速度, true, true, 40}, Case{躲避, false, false, 0},
          Case{秒杀, false, false, 0}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        const PurchaseOption* o = Find(options, c.type);
        ASSERT_EQ(o != nullptr, c.offered) << "gem skills are kept out of the player's spending";
        if (!o) continue;
        EXPECT_EQ(o->available, c.available) << "critical chance unlocks at 15, attack speed tops at 20";
        if (c.available) {
            EXPECT_EQ(o->cost, c.cost);
        }
    }
}

// The reserve is the door's remaining price, or 0 when there is no door or its locked room is in
// the set of rooms too strong for him. Here the locked room is 2, so {3, 4} keeps 700 while {2, 3}
// keeps nothing.
TEST_F(AutoplaySkillSpending, TheDoorKeepsWhatItNeedsOnlyWhenTheRoomBehindIsOneHeWouldFarm) {
    const DoorChoice next{.door = 0, .openRoom = 1, .lockedRoom = 2, .remaining = 700};
    EXPECT_EQ(SkillReserve(next, {}), 700);
    EXPECT_EQ(SkillReserve(next, {3, 4}), 700);
    EXPECT_EQ(SkillReserve(next, {2, 3}), 0) << "a room too strong for him waits until he has grown";
    EXPECT_EQ(SkillReserve(std::nullopt, {}), 0) << "every room open";

    const std::vector<PurchaseOption> options{{0, 310, true}, {2, 10, false}, {4, 60, true}};
    struct Case {
        int coins, keep;
        int bought;  // option id, -1 for none
    };
    // What is left after the reserve must cover the cost: 760 - 700 = 60 just pays option 4, and
    // 759 leaves 59, one short. Option 2 would fit at 10 but is not available.
    for (Case c : {Case{759, 700, -1}, Case{760, 700, 4}, Case{60, 0, 4}, Case{59, 0, -1}}) {
        std::optional<PurchaseOption> o = ChooseSkillLevel(c.coins, c.keep, options);
        EXPECT_EQ(o ? o->id : -1, c.bought) << c.coins << " coins, keeping " << c.keep;
    }
}

TEST_F(AutoplaySkillSpending, TheDoorReserveLeavesOnlyTheCheapLevelsAndTheRuleBuysThem) {
    // 100 coins less the 90 kept leave 10 to spend. Buying takes them, so the next choice has 90 -
    // 90 = 0 and finds nothing.
    SetInfo::Coin_Count.Set(100);
    // A door with 90 to go keeps them: only a 10-coin level fits, attack or life.
    std::optional<PurchaseOption> pick = ChooseSkillLevel(SetInfo::Coin_Count(), 90, SkillLevelOptions());
    ASSERT_TRUE(pick);
    EXPECT_EQ(pick->cost, 10);
    ASSERT_TRUE(BuySkillLevelOption(*pick));
    EXPECT_EQ(SetInfo::Coin_Count(), 90);
    EXPECT_EQ(SetInfo::GetSkillsLevel(static_cast<Skilltype>(pick->id)), 1);
    EXPECT_FALSE(ChooseSkillLevel(SetInfo::Coin_Count(), 90, SkillLevelOptions()))
        << "90 coins are the door's, whatever the next level costs";

    // The same pick is used again with an empty purse. The purchase must fail on its own check and
    // leave the level at 1, since an option may be older than the current coin count.
    SetInfo::Coin_Count.Set(0);
    EXPECT_FALSE(BuySkillLevelOption(*pick)) << "the rule still tests the purse";
    EXPECT_EQ(SetInfo::GetSkillsLevel(static_cast<Skilltype>(pick->id)), 1);
}

}  // namespace
}  // namespace kaltor::autoplay
