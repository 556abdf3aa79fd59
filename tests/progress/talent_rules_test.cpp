// The talent draw's rules over a fresh save with a bag that knows the talent stone: the price, who
// may be drawn, refusals that touch nothing, the one level a paid draw gives, and a game killed at
// any write of a draw.

#include "progress/talent_rules.h"

#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "platform/json/json_records.h"
#include "platform/random/random_source.h"
#include "progress/equipment_manager.h"
#include "progress/inventory_fixture.h"
#include "progress/save_keys.h"
#include "progress/set_info.h"
#include "support/crash_at_write_store.h"

namespace kaltor {
namespace {

using testing::CrashAtWriteStore;
using T = Skilltype;

// The tests put levels and stones in place, draw with seeded or scripted numbers, then read back
// the levels, stones, stats and events the draw left behind. Levels and stats live in SetInfo and
// the bag in EquipmentManager, both static, so state carries over inside a test and a loop over
// cases has to reset what it depends on. A draw names talents by their index in the slot list it
// was given, not by their type. The crash test stays outside the fixture because it needs a new
// store for each kill.
constexpr int kStone = TalentRules::kStoneItemId;

// The item table holds the stone alone and the attribute table is empty. Callers run this again
// after wiping or replacing a store, so the bag starts over along with the save.
void LoadStoneTable() {
    EquipmentManager::Init(testing::EquipmentTableText({testing::MakeMaterial(kStone)}),
                           testing::AttributeTableText({}));
}

// Slot i is kTypes[i], all with the same addition, so an index in a draw's order or won can be
// looked up directly in this list.
std::vector<TalentSlot> NineSlots(float addition = 1.0f) {
    std::vector<TalentSlot> slots;
    for (Skilltype type : TalentRules::kTypes) slots.push_back({type, addition});
    return slots;
}

// Talents not named here keep the level they had; nothing is reset.
void SetLevels(std::initializer_list<std::pair<Skilltype, int>> levels) {
    for (const auto& [type, level] : levels) SetInfo::SetRandomSkill_Level(type, level);
}

// Summing all talents shows a draw that raised two of them, or lowered another, which a look at
// the winner alone would miss.
int LevelSum() {
    int sum = 0;
    for (Skilltype type : TalentRules::kTypes) sum += SetInfo::GetRandomSkill_Level(type);
    return sum;
}

class TalentRulesTest : public SetInfoTest {
protected:
    TalentRulesTest() { LoadStoneTable(); }
    ~TalentRulesTest() override {
        // The tables are static and would outlive the test, so the stone is taken out again for
        // whatever runs next.
        EquipmentManager::Init(testing::EquipmentTableText({}), testing::AttributeTableText({}));
    }

    // A failed assertion here returns from this helper only; the calling test goes on and fails at
    // its own checks.
    static void GiveStones(int count) { ASSERT_TRUE(EquipmentManager::AddItem(kStone, count)); }
    // A copy of everything saved, so comparing two of them finds a change under any key, not only
    // under the ones a test thinks of.
    CrashAtWriteStore::Contents Saved() const { return CrashAtWriteStore::ContentsOf(*store); }

    // The fixed seed makes draws without a script repeat from run to run.
    platform::RandomSource random{7};
    int propertyEvents = 0;
    int drawEvents = 0;
    // The connections are declared after the counters they raise, so they are destroyed first and
    // no event can reach a dead counter.
    platform::Connection property =
        EquipmentManager::OnPropertyChanged.AddScoped([this] { ++propertyEvents; });
    platform::Connection drawn = TalentRules::RandomEvent.AddScoped([this] { ++drawEvents; });
};

TEST_F(TalentRulesTest, ThePriceIsFiftyStonesALevelOverAHundred) {
    struct Case {
        const char* what;
        std::vector<std::pair<Skilltype, int>> levels;
        int price;
    };
    // Levels 3, 0 and 10 give 13 * 50 + 100 = 750. With -5 and 2 the negative level counts as 0,
    // so the price is 2 * 50 + 100 = 200; adding it as it stands would give -3 * 50 + 100 = -50.
    const Case cases[] = {
        {"nothing drawn yet", {}, 100},
        {"levels 3, 0 and 10", {{T::攻击力, 3}, {T::生命上限, 0}, {T::生命回复加成, 10}}, 750},
        {"one talent at its top", {{T::装备强化, 10}}, 600},
        {"a level saved below zero counts none", {{T::攻击力, -5}, {T::暴击率, 2}}, 200},
    };
    for (const Case& c : cases) {
        // Levels stay from the case before, so all of them go back to 0 first.
        for (Skilltype type : TalentRules::kTypes) SetInfo::SetRandomSkill_Level(type, 0);
        for (const auto& [type, level] : c.levels) SetInfo::SetRandomSkill_Level(type, level);
        EXPECT_EQ(TalentRules::DrawPrice(NineSlots()), c.price) << c.what;
    }
    for (Skilltype type : TalentRules::kTypes) SetInfo::SetRandomSkill_Level(type, 10);
    EXPECT_EQ(TalentRules::DrawPrice(NineSlots()), 9 * 10 * 50 + 100) << "every talent at its top";
    // Fifty times this level does not fit an int. The price has to stop at the largest int, since
    // a wrapped one could come out small or negative and make the draw affordable.
    SetInfo::SetRandomSkill_Level(T::攻击力, std::numeric_limits<int>::max());
    EXPECT_EQ(TalentRules::DrawPrice(NineSlots()), std::numeric_limits<int>::max()) << "a broken save";
}

TEST_F(TalentRulesTest, OnlyTalentsBelowTheTopAreCandidates) {
    // Levels 3 and 9 are below the top of 10, which leaves slots 0 and 2. Level 12 lies above the
    // top and is out just like 10, so the test is "below the top" and not "different from it".
    SetLevels({{T::攻击力, 3}, {T::生命上限, 10}, {T::生命回复加成, 9}, {T::吸血比例, 12}});
    const std::vector<TalentSlot> slots = {
        {T::攻击力, 1}, {T::生命上限, 1}, {T::生命回复加成, 1}, {T::吸血比例, 1}, {T::秒杀, 1}};
    EXPECT_EQ(TalentRules::Candidates(slots), (std::vector<int>{0, 2})) << "the instant kill is no talent";
}

TEST_F(TalentRulesTest, ARefusedDrawChangesNothingAndDrawsNoNumber) {
    struct Case {
        const char* what;
        int stones;  // 0: no stack at all
        bool everyAtTop;
        TalentDrawRefusal refusal;
    };
    // Levels 3 and 10 make the price 750, so 749 is the nearest miss. In the last case the price
    // is 4600 and 100000 stones cover it, so only the lack of candidates can refuse the draw.
    const Case cases[] = {
        {"no stones at all", 0, false, TalentDrawRefusal::TooFewStones},
        {"one stone short of 750", 749, false, TalentDrawRefusal::TooFewStones},
        {"every talent at its top", 100000, true, TalentDrawRefusal::NothingLeft},
    };
    for (const Case& c : cases) {
        // Stones of the case before would add to this one's and break the exact counts, so the
        // save is wiped and the bag set up again.
        store->DeleteAll();
        LoadStoneTable();
        if (c.stones > 0) GiveStones(c.stones);
        if (c.everyAtTop)
            for (Skilltype type : TalentRules::kTypes) SetInfo::SetRandomSkill_Level(type, 10);
        else
            SetLevels({{T::攻击力, 3}, {T::生命上限, 10}});
        // Three numbers lie ready; if any is gone afterwards, the draw shuffled before it had
        // decided to refuse.
        random.Script({0, 0, 0});
        const CrashAtWriteStore::Contents before = Saved();
        // Zeroed after the setup, so that events raised by adding stones or setting levels do not
        // count against the draw.
        propertyEvents = drawEvents = 0;

        const TalentDraw draw = TalentRules::Draw(NineSlots(), random);

        EXPECT_EQ(draw.refusal, c.refusal) << c.what;
        // -1 can't be a slot index, so a caller can tell that nothing was won.
        EXPECT_EQ(draw.won, -1) << c.what;
        EXPECT_EQ(Saved(), before) << c.what << ": the save changed";
        EXPECT_EQ(TalentRules::StonesHeld(), c.stones) << c.what;
        EXPECT_EQ(random.ScriptedIntsLeft(), 3u) << c.what << ": a refused draw took random numbers";
        EXPECT_EQ(propertyEvents + drawEvents, 0) << c.what;
        random.ClearScript();
    }
}

TEST_F(TalentRulesTest, APaidDrawRaisesExactlyOneCandidateOneLevel) {
    SetLevels({{T::攻击力, 3}, {T::生命上限, 10}});
    // The price is (3 + 10) * 50 + 100 = 750, which leaves 50 of the 800.
    GiveStones(800);
    const int sumBefore = LevelSum();
    const std::vector<TalentSlot> slots = NineSlots(2.0f);
    propertyEvents = drawEvents = 0;

    const TalentDraw draw = TalentRules::Draw(slots, random);

    ASSERT_EQ(draw.refusal, TalentDrawRefusal::None);
    EXPECT_EQ(draw.price, 750);
    EXPECT_EQ(TalentRules::StonesHeld(), 50);
    EXPECT_EQ(LevelSum(), sumBefore + 1);
    ASSERT_GE(draw.won, 0);
    EXPECT_NE(slots[static_cast<std::size_t>(draw.won)].type, T::生命上限) << "a talent at its top was drawn";
    EXPECT_EQ(SetInfo::GetRandomSkill_Level(T::生命上限), 10);
    EXPECT_EQ(draw.order.size(), 8u) << "every candidate is visited once";
    // The winner is the last place visited, so whoever shows the order ends on the talent that was
    // raised.
    EXPECT_EQ(draw.order.back(), draw.won);
    EXPECT_EQ(draw.levelAfter, SetInfo::GetRandomSkill_Level(slots[static_cast<std::size_t>(draw.won)].type));
    EXPECT_FLOAT_EQ(draw.totalAfter - draw.totalBefore, 2.0f);
    // Stones, a level and a stat all change, yet listeners hear of it once.
    EXPECT_EQ(propertyEvents, 1);
    EXPECT_EQ(drawEvents, 1);
}

TEST_F(TalentRulesTest, TheShuffleSwapsEachPlaceWithOneDrawnFromTheWholeList) {
    // All levels are 0, so this is exactly the price and the draw leaves no stones.
    GiveStones(100);
    const std::vector<TalentSlot> slots = {{T::攻击力, 1}, {T::生命上限, 1}, {T::暴击率, 1}};
    // [0 1 2] -> swap 0,2 -> [2 1 0] -> swap 1,0 -> [1 2 0] -> swap 2,1 -> [1 0 2]
    random.Script({2, 0, 1});
    const TalentDraw draw = TalentRules::Draw(slots, random);
    // The second step swaps with place 0, which was already passed; a shuffle drawing only from
    // the places still ahead could not do that. The last entry, 2, wins and names the third slot.
    EXPECT_EQ(draw.order, (std::vector<int>{1, 0, 2}));
    EXPECT_EQ(draw.won, 2);
    EXPECT_EQ(SetInfo::GetRandomSkill_Level(T::暴击率), 1);
    EXPECT_EQ(random.ScriptedIntsLeft(), 0u);
}

TEST_F(TalentRulesTest, EachTalentRaisesItsOwnStatIntegerStatsTruncated) {
    struct Case {
        Skilltype type;
        float gained;  // for an addition of 2.75
        float (*read)();
    };
    // 2.75 tells truncation from rounding: an integer stat gains 2, where rounding would give 3.
    const Case cases[] = {
        {T::攻击力, 2.75f, [] { return SetInfo::Skill_Attack(); }},
        {T::生命上限, 2.0f, [] { return static_cast<float>(SetInfo::Skill_HP_Max()); }},
        {T::生命回复加成, 2.75f, [] { return SetInfo::Skill_HP_Recover_percent(); }},
        {T::吸血比例, 2.75f, [] { return SetInfo::Skill_Leech(); }},
        {T::攻击速度加成, 2.75f, [] { return SetInfo::Skill_Attack_Speed_percent(); }},
        {T::暴击率, 2.75f, [] { return SetInfo::Skill_Crit(); }},
        {T::攻击距离, 2.75f, [] { return SetInfo::Skill_Attack_Distance(); }},
        {T::伤害减免, 2.0f, [] { return static_cast<float>(SetInfo::Skill_Miss_Hurt()); }},
        {T::装备强化, 2.75f, [] { return SetInfo::Skill_Elude(); }},
    };
    GiveStones(100000);
    for (const Case& c : cases) {
        // The gain is measured as a difference, so the test does not depend on what the stat
        // starts from.
        const float before = c.read();
        // With a single slot the winner is certain, whatever the random numbers are.
        const std::vector<TalentSlot> one = {{c.type, 2.75f}};
        ASSERT_EQ(TalentRules::Draw(one, random).refusal, TalentDrawRefusal::None) << SkilltypeName(c.type);
        EXPECT_FLOAT_EQ(c.read() - before, c.gained) << SkilltypeName(c.type);
        EXPECT_EQ(SetInfo::GetRandomSkill_Level(c.type), 1) << SkilltypeName(c.type);
    }
    EXPECT_EQ(SetInfo::Skill_Seckill(), 0.0f) << "no talent raises the instant kill";
}

TEST_F(TalentRulesTest, TheLastLevelIsDrawnAndThenNothingIs) {
    // Plenty for both draws, so the second refusal can't be about the price.
    GiveStones(100000);
    SetLevels({{T::攻击力, 9}});
    const std::vector<TalentSlot> one = {{T::攻击力, 1}};
    EXPECT_EQ(TalentRules::Draw(one, random).refusal, TalentDrawRefusal::None);
    EXPECT_EQ(SetInfo::GetRandomSkill_Level(T::攻击力), 10);
    EXPECT_EQ(TalentRules::Draw(one, random).refusal, TalentDrawRefusal::NothingLeft);
    EXPECT_EQ(SetInfo::GetRandomSkill_Level(T::攻击力), 10);
}

TEST_F(TalentRulesTest, TheBuiltInPlayerAsksWhetherADrawIsAffordable) {
    EXPECT_FALSE(TalentDrawAffordable()) << "no stones";
    GiveStones(99);
    EXPECT_FALSE(TalentDrawAffordable()) << "99 of 100";
    GiveStones(1);
    EXPECT_TRUE(TalentDrawAffordable());
    for (Skilltype type : TalentRules::kTypes) SetInfo::SetRandomSkill_Level(type, 10);
    // More than the 4600 that nine talents at level 10 cost, so the answer is no only because
    // nothing is left to draw.
    GiveStones(100000);
    EXPECT_FALSE(TalentDrawAffordable()) << "every talent at its top";
}

TEST(TalentBonusTest, BonusesReadInTheirTalentsForms) {
    struct Case {
        Skilltype type;
        float total;
        const char* text;
        const char* tipUnit;
    };
    // Ratios are multiplied by 100, so 0.15 reads "15.0" and 0.03 reads "3", while 0.6 of attack
    // distance stays as it is with two decimals. The unit is kept apart from the number, and its
    // trailing space differs between talents.
    const Case cases[] = {
        {T::攻击力, 90, "90", ""},
        {T::生命上限, 450, "450", ""},
        {T::生命回复加成, 0.15f, "15.0", "% "},
        {T::吸血比例, 0.03f, "3", "% "},
        {T::攻击速度加成, 0.09f, "9", "%"},
        {T::暴击率, 0.02f, "2", "%"},
        {T::攻击距离, 0.6f, "0.60", ""},
        {T::伤害减免, 30, "30", ""},
        {T::装备强化, 0.04f, "4", "% "},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TalentRules::FormatBonus(c.type, c.total), c.text) << SkilltypeName(c.type);
        EXPECT_EQ(TalentRules::BonusForm(c.type).tipUnit, c.tipUnit) << SkilltypeName(c.type);
    }
}

// What a restart finds of the draw's three parts.
struct DrawParts {
    int stones = 0;
    int level = 0;
    float attack = 0;
};

// Reads the raw saved contents instead of asking the managers, whose memory already holds the
// finished draw even when the save does not. A key that is absent leaves its part at 0.
DrawParts PartsOf(const CrashAtWriteStore::Contents& saved) {
    DrawParts parts;
    if (auto list = saved.find(save_keys::kBagMaterial); list != saved.end()) {
        auto parsed = platform::ParseRecord<EquipmentList>(std::get<std::string>(list->second), "saved");
        EXPECT_TRUE(parsed.ok()) << parsed.error;
        // The stone may lie in several stacks, so their sizes are added up.
        for (const Equipment& stack : parsed.value.data)
            if (stack.id == kStone) parts.stones += stack.size;
    }
    if (auto level = saved.find(save_keys::RandomSkillLevel(T::攻击力)); level != saved.end())
        parts.level = std::get<int>(level->second);
    if (auto attack = saved.find(SetInfo::Skill_Attack.key()); attack != saved.end())
        parts.attack = std::get<float>(attack->second);
    return parts;
}

TEST(TalentDrawCrashTest, AKillAtAnyWriteOfADrawLeavesTheOldSaveOrTheNewOne) {
    bool sawWholeDraw = false;
    // Each round kills one write later, until a round ends without a kill; by then every write of
    // the draw has had its turn. The bound only keeps a draw that never finishes from looping
    // forever.
    for (int crashAt = 1; !sawWholeDraw && crashAt < 32; ++crashAt) {
        SCOPED_TRACE(::testing::Message() << "killed at write " << crashAt);
        CrashAtWriteStore store;
        SetInfo::Bind(&store);
        LoadStoneTable();
        ASSERT_TRUE(EquipmentManager::AddItem(kStone, 120));
        SetInfo::SetRandomSkill_Level(T::攻击力, 0);
        SetInfo::Skill_Attack.Set(0.0f);
        // Armed after the setup is written, so the kill falls inside the draw and the old state is
        // fully saved.
        store.Arm(crashAt);
        platform::RandomSource random(3);
        const std::vector<TalentSlot> one = {{T::攻击力, 30}};
        // The draw succeeds in memory even in a killed round; only what reached the save differs.
        ASSERT_EQ(TalentRules::Draw(one, random).refusal, TalentDrawRefusal::None);

        const DrawParts after = PartsOf(store.AfterCrash());
        // A draw from level 0 costs 100, so the new save holds 20 stones, level 1 and 30 attack. A
        // mixture, such as 20 stones with level 0, means the player paid for nothing.
        const bool old = after.stones == 120 && after.level == 0 && after.attack == 0.0f;
        const bool drawn = after.stones == 20 && after.level == 1 && after.attack == 30.0f;
        EXPECT_TRUE(old || drawn) << "stones " << after.stones << ", level " << after.level << ", attack "
                                  << after.attack;
        sawWholeDraw = !store.Crashed();
        EquipmentManager::Init(testing::EquipmentTableText({}), testing::AttributeTableText({}));
        // The store dies at the end of the round, so SetInfo must let go of it first.
        SetInfo::Bind(nullptr);
    }
    EXPECT_TRUE(sawWholeDraw) << "the draw writes more often than the test looked";
}

}  // namespace
}  // namespace kaltor
