/*
 * Checks the rules that sell skill levels and the two JSON tables behind the skill screens. The
 * first half asks SkillMessage for price, unlock level, gain, currency and top level by type and
 * level, with the tables left empty, so those answers don't depend on loaded data. The second half
 * passes texts through Init, which fills the static `datas` and `listData`, and then reads them
 * back through GetListSkill and GetSkillByID. Init returns false only for a text that does not
 * parse; a bad layout still loads and shows up only in the log, so these tests check the captured
 * messages as well as the result.
 */
#include "progress/skill_message.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "platform/json/json_records.h"
#include "platform/log.h"
#include "support/captured_log.h"
#include "support/content_files.h"

namespace kaltor {
namespace {

using enum Skilltype;

constexpr int kIntMax = std::numeric_limits<int>::max();

// Empty tables and captured messages for every test, so no test sees another's tables.
class SkillMessageTest : public ::testing::Test {
protected:
    // The tables are static and outlive a test, so they are cleared before and after: before, in
    // case other code left records behind, and after, so that later tests start without these.
    SkillMessageTest() {
        SkillMessage::datas = {};
        SkillMessage::listData = {};
    }
    ~SkillMessageTest() override {
        SkillMessage::datas = {};
        SkillMessage::listData = {};
    }

    // Matches any part of any captured line, so a test can pin the record number or file name
    // without fixing the whole wording.
    bool Logged(std::string_view part) const {
        return std::any_of(logged.begin(), logged.end(),
                           [part](const std::string& line) { return line.find(part) != std::string::npos; });
    }

    // Must stay declared above `sink_`: members are destroyed in reverse order, so the sink, whose
    // callback appends here, goes first and never writes to a destroyed vector.
    std::vector<std::string> logged;

private:
    platform::testing::ScopedLogSink sink_{
        [this](platform::LogLevel, std::string_view message) { logged.emplace_back(message); }};
};

// A list laid out as the screens expect: the coin skills, nine talent records, then `extra`.
// Record i gets the skillID 100 + i.
std::string ListText(const std::vector<Skilltype>& extra = {}) {
    // Built as records and written by the same JSON layer that Init's text comes from, so a new
    // field in SkillData needs no change here. Eleven coin skills take positions 0 to 10 and the
    // talents 11 to 19, which puts the first of `extra` at position 20 with skillID 120.
    SkillLibrary library;
    std::vector<Skilltype> types(SkillMessage::CoinSkills().begin(), SkillMessage::CoinSkills().end());
    for (Skilltype talent :
         {攻击力, 生命上限, 生命回复加成, 吸血比例, 攻击速度加成, 暴击率, 攻击距离, 伤害减免, 装备强化})
        types.push_back(talent);
    types.insert(types.end(), extra.begin(), extra.end());
    for (std::size_t i = 0; i < types.size(); ++i) {
        SkillData record;
        record.type = types[i];
        record.skillID = 100 + static_cast<int>(i);
        library.skillDatas.push_back(record);
    }
    return platform::WriteRecord(library);
}

// A well-formed table without records: Init accepts it, so a test can load a list of its own and
// leave the other table out of the picture.
constexpr std::string_view kEmptyTable = R"({"skillDatas": []})";

struct PriceCase {
    Skilltype type;
    // Levels already bought, so `price` is that of level `owned + 1`.
    int owned;
    int price;
};

// Expected prices are written out rather than computed, so a slip in the formula can't hide in the
// test too. Attack follows (10a + 20) x lv + 10, where a is lv / 10 rounded down: 9 owned gives 20
// x 9 + 10 = 190, 10 owned gives 30 x 10 + 10 = 310. A doubling price is the first price times
// 2^lv, so attack speed with 5 owned costs 300 x 32 = 9600.
TEST_F(SkillMessageTest, PricesTheNextLevelByTheLevelsOwned) {
    const PriceCase cases[] = {
        // the first level of every coin skill
        {攻击力, 0, 10},
        {生命上限, 0, 10},
        {生命回复, 0, 30},
        {攻击速度加成, 0, 300},
        {暴击率, 0, 3000},
        {暴击伤害, 0, 20},
        {攻击距离, 0, 5000},
        {伤害减免, 0, 60},
        {秒杀, 0, 10},
        {躲避, 0, 2},
        {移动速度, 0, 40},
        // the step grows every ten levels owned
        {攻击力, 9, 190},
        {攻击力, 10, 310},
        {攻击力, 25, 1010},
        {生命上限, 10, 310},
        {生命回复, 10, 930},
        {暴击伤害, 12, 740},
        {伤害减免, 10, 660},
        {移动速度, 99, 39640},
        {暴击率, 54, 165000},
        {攻击距离, 3, 20000},
        // doubling prices
        {攻击速度加成, 5, 9600},
        {秒杀, 19, 5242880},
        {躲避, 19, 1048576},
        // types without a coin-skill row cost nothing
        {攻击加成, 7, 0},
        {攻击速度, 7, 0},
        {宠物暴击伤害, 3, 0},
    };
    for (const PriceCase& c : cases) {
        EXPECT_EQ(SkillMessage::GetCoin(c.type, c.owned), c.price)
            << SkilltypeName(c.type) << " with " << c.owned << " levels owned";
    }
}

// GetCoin returns an int and clamps instead of wrapping; a wrapped price could come out negative
// or tiny. Attack speed is still exact at 22 owned (300 x 2^22) and passes the int range with the
// next doubling.
TEST_F(SkillMessageTest, PricesBeyondTheIntRangeStayAtItsTop) {
    EXPECT_EQ(SkillMessage::GetCoin(攻击速度加成, 22), 1258291200);
    EXPECT_EQ(SkillMessage::GetCoin(攻击速度加成, 23), kIntMax);  // 2,516,582,400 coins
    EXPECT_EQ(SkillMessage::GetCoin(躲避, 5000), kIntMax);
    EXPECT_EQ(SkillMessage::GetCoin(攻击力, kIntMax), kIntMax);
    EXPECT_EQ(SkillMessage::GetCoin(移动速度, kIntMax), kIntMax);
    EXPECT_EQ(SkillMessage::GetCoin(暴击率, 2'000'000), kIntMax);
}

// GetPrice carries the same rule in 64 bits, so a purchase can tell a price just above the int
// range from a purse of exactly that size. Doubling prices clamp at the 64-bit top; stepped prices
// instead stop growing at one million levels, which gives movement speed 4,000,040 x 1,000,000 +
// 40.
TEST_F(SkillMessageTest, ThePurchasePriceIsExactIn64BitsWhereTheIntPriceStops) {
    struct Case {
        Skilltype type;
        int owned;
        std::int64_t price;
    };
    for (const Case& c : {
             Case{攻击速度加成, 22, 1258291200},
             Case{攻击速度加成, 23, 2516582400},  // the first doubling price past the int range
             Case{攻击速度加成, 40, 329853488332800},
             Case{躲避, 5000, std::numeric_limits<std::int64_t>::max()},
             Case{攻击力, 50000, (10LL * 5000 + 20) * 50000 + 10},
             // Far beyond any purse the level is capped, so the arithmetic never wraps.
             Case{移动速度, kIntMax, (40LL * 100000 + 40) * 1000000 + 40},
         }) {
        EXPECT_EQ(SkillMessage::GetPrice(c.type, c.owned), c.price)
            << SkilltypeName(c.type) << " at " << c.owned;
        EXPECT_GT(SkillMessage::GetPrice(c.type, c.owned), 0);
    }
}

// A negative count is treated as zero before the formula runs. Otherwise dodge at -1 would ask for
// half of its first price, and the stepped formulas would fall below zero.
TEST_F(SkillMessageTest, ANegativeLevelCountIsPricedAsNoLevelOwned) {
    EXPECT_EQ(SkillMessage::GetCoin(攻击力, -5), 10);
    EXPECT_EQ(SkillMessage::GetCoin(躲避, -1), 2);
}

TEST_F(SkillMessageTest, UnlockLevelsAgainstTheZeroBasedPlayerLevel) {
    struct Case {
        Skilltype type;
        int unlock;
        bool buyableAtLevel10;
    };
    const Case cases[] = {
        {攻击力, 0, true},   {生命上限, 0, true}, {生命回复, 3, true},   {攻击速度加成, 11, false},
        {暴击率, 15, false}, {暴击伤害, 7, true}, {攻击距离, 9, true},   {伤害减免, 5, true},
        {秒杀, 15, false},   {躲避, 14, false},   {移动速度, 13, false}, {攻击加成, 0, true},
        {宠物暴击, 0, true},
    };
    // Reaching the unlock level is enough: attack range unlocks at 9 and is open here, attack
    // speed at 11 is not. Types that are not coin skills report 0, so this check alone does not
    // tell whether a type is sold.
    const int playerLevel = 10;
    for (const Case& c : cases) {
        EXPECT_EQ(SkillMessage::GetUnlockLevel(c.type), c.unlock) << SkilltypeName(c.type);
        EXPECT_EQ(playerLevel >= SkillMessage::GetUnlockLevel(c.type), c.buyableAtLevel10)
            << SkilltypeName(c.type);
    }
}

// Gains go by the level being reached, while prices go by the levels owned. The step is (level -
// 1) / 10 rounded down, so attack level 10 still adds 50 and level 11 is the first to add 60.
// Types outside the coin skills add 0.
TEST_F(SkillMessageTest, LevelGainsGrowInStepsOfTenLevels) {
    struct Case {
        Skilltype type;
        int firstLevel;
        int lastLevel;
        float gain;
    };
    const Case cases[] = {
        {攻击力, 1, 10, 50},         {攻击力, 11, 20, 60},    {攻击力, 21, 21, 70},
        {生命上限, 1, 10, 100},      {生命上限, 11, 20, 180}, {生命回复, 1, 10, 16},
        {生命回复, 11, 11, 22},      {伤害减免, 1, 10, 30},   {伤害减免, 11, 11, 45},
        {攻击速度加成, 1, 20, 0.1f}, {暴击率, 1, 55, 0.01f},  {暴击伤害, 1, 40, 0.01f},
        {攻击距离, 1, 30, 0.05f},    {秒杀, 1, 20, 0.01f},    {躲避, 1, 20, 0.01f},
        {移动速度, 1, 100, 0.01f},   {攻击加成, 1, 10, 0},    {宠物攻击, 5, 5, 0},
    };
    for (const Case& c : cases) {
        for (int level = c.firstLevel; level <= c.lastLevel; ++level) {
            EXPECT_EQ(SkillMessage::GetLevelGain(c.type, level), c.gain)
                << SkilltypeName(c.type) << " reaching level " << level;
        }
    }
    // Levels below 1 are never reached by a purchase and add nothing.
    EXPECT_EQ(SkillMessage::GetLevelGain(攻击力, 0), 0);
    EXPECT_EQ(SkillMessage::GetLevelGain(攻击力, -3), 0);
    // The step is (2147483647 - 1) / 10 = 214748364. Ten times that plus 50 no longer fits an int,
    // so the sum has to be made in float.
    EXPECT_EQ(SkillMessage::GetLevelGain(攻击力, kIntMax), 10.0f * 214748364 + 50);
}

// GetCoin and GetPrice return a bare number for both currencies; IsPaidInGems is what tells the
// caller which purse it is taken from.
TEST_F(SkillMessageTest, OnlyInstantKillAndDodgeArePaidInGems) {
    for (Skilltype type : SkillMessage::CoinSkills()) {
        bool gems = type == 秒杀 || type == 躲避;
        EXPECT_EQ(SkillMessage::IsPaidInGems(type), gems) << SkilltypeName(type);
        EXPECT_TRUE(SkillMessage::IsCoinSkill(type)) << SkilltypeName(type);
    }
    EXPECT_FALSE(SkillMessage::IsPaidInGems(攻击加成));
    EXPECT_FALSE(SkillMessage::IsCoinSkill(攻击加成));
}

TEST_F(SkillMessageTest, TopLevels) {
    EXPECT_EQ(SkillMessage::GetTopLevel(攻击速度加成), 20);
    EXPECT_EQ(SkillMessage::GetTopLevel(暴击率), 55);
    EXPECT_EQ(SkillMessage::GetTopLevel(秒杀), 20);
    EXPECT_EQ(SkillMessage::GetTopLevel(躲避), 20);
    EXPECT_EQ(SkillMessage::GetTopLevel(移动速度), 100);
    // No top level means two things: a coin skill that can be raised without limit, or a type that
    // is not sold at all, such as the last one here. A caller that must tell them apart asks
    // IsCoinSkill.
    for (Skilltype open : {攻击力, 生命上限, 生命回复, 暴击伤害, 攻击距离, 伤害减免, 攻击加成})
        EXPECT_EQ(SkillMessage::GetTopLevel(open), std::nullopt) << SkilltypeName(open);
}

// The talent records are cut out by position, not by type: attack appears at 0, 11 and 20, and
// only the one at 11 is dropped. Hence the ids jump from 110 to 120.
TEST_F(SkillMessageTest, TheListLeavesOutTheTalentRecords) {
    ASSERT_TRUE(SkillMessage::Init(kEmptyTable, ListText({攻击力, 躲避})));
    EXPECT_TRUE(logged.empty()) << ::testing::PrintToString(logged);

    std::vector<int> ids;
    for (const SkillData& s : SkillMessage::GetListSkill()) ids.push_back(s.skillID);
    EXPECT_EQ(ids, (std::vector<int>{100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 120, 121}));
    // The talent records stay reachable by id: the talent screen names its slots with them.
    ASSERT_NE(SkillMessage::GetSkillByID(116), nullptr);
    EXPECT_EQ(SkillMessage::GetSkillByID(116)->type, 暴击率);
}

TEST_F(SkillMessageTest, AListShorterThanTheTalentRecordsLosesOnlyThePositionsItHas) {
    SkillLibrary library;
    for (int i = 0; i < 14; ++i) {
        SkillData record;
        record.type = i < static_cast<int>(kCoinSkillCount)
                          ? SkillMessage::CoinSkills()[static_cast<std::size_t>(i)]
                          : 攻击力;
        record.skillID = 100 + i;
        library.skillDatas.push_back(record);
    }
    // Set directly instead of through Init, so only GetListSkill's own bounds are tested. With 14
    // records just three talent positions exist, and with 5 the list ends before the talents
    // begin; the cut must stop at the end of the list in both cases.
    SkillMessage::listData = library;
    std::vector<int> ids;
    for (const SkillData& s : SkillMessage::GetListSkill()) ids.push_back(s.skillID);
    EXPECT_EQ(ids, (std::vector<int>{100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110}));
    SkillMessage::listData.skillDatas.resize(5);
    EXPECT_EQ(SkillMessage::GetListSkill().size(), 5u);
}

TEST_F(SkillMessageTest, LookupOfAMissingIdGivesNone) {
    ASSERT_TRUE(SkillMessage::Init(kEmptyTable, ListText()));
    EXPECT_EQ(SkillMessage::GetSkillByID(99), nullptr);
    EXPECT_EQ(SkillMessage::GetSkillByID(0), nullptr);
    EXPECT_NE(SkillMessage::GetSkillByID(100), nullptr);
}

TEST_F(SkillMessageTest, ARepeatedIdFindsTheFirstRecordAndIsReported) {
    // The valid text is parsed back so that a single record can be spoiled; record 12 is a talent,
    // record 3 a coin skill.
    auto library = platform::ParseRecord<SkillLibrary>(ListText(), "list").value;
    library.skillDatas[12].skillID = 103;
    ASSERT_TRUE(SkillMessage::Init(kEmptyTable, platform::WriteRecord(library)));
    // Compares addresses: the lookup hands out a pointer into `listData`, so replacing or resizing
    // that table invalidates pointers obtained earlier.
    EXPECT_EQ(SkillMessage::GetSkillByID(103), &SkillMessage::listData.skillDatas[3]);
    EXPECT_TRUE(Logged("record 12 repeats the skillID 103 of record 3")) << ::testing::PrintToString(logged);
}

// Init still returns true here, because a wrong layout is reported but not refused.
TEST_F(SkillMessageTest, ABrokenLayoutLoadsButIsReported) {
    // A listed record that no coin rule prices would offer free, empty level-ups on the skill screen.
    ASSERT_TRUE(SkillMessage::Init(kEmptyTable, ListText({攻击加成})));
    EXPECT_TRUE(Logged("record 20")) << ::testing::PrintToString(logged);

    logged.clear();
    auto library = platform::ParseRecord<SkillLibrary>(ListText(), "list").value;
    // Two faults at once: the swap breaks the coin skill order at the front, and the cut to 15
    // leaves four of the nine talents. Each needs its own message, so the first fault must not end
    // the check.
    std::swap(library.skillDatas[0], library.skillDatas[1]);
    library.skillDatas.resize(15);
    ASSERT_TRUE(SkillMessage::Init(kEmptyTable, platform::WriteRecord(library)));
    EXPECT_EQ(SkillMessage::listData.skillDatas.size(), 15u);
    EXPECT_TRUE(Logged("record 0 is")) << ::testing::PrintToString(logged);
    EXPECT_TRUE(Logged("talent records")) << ::testing::PrintToString(logged);
}

// The two texts are parsed independently: a failure in one empties that table, makes Init return
// false and leaves the other table loaded.
TEST_F(SkillMessageTest, ATextThatDoesNotParseIsReportedByFileAndFieldAndLeftEmpty) {
    const std::string list = ListText();
    EXPECT_FALSE(SkillMessage::Init(R"({"skillDatas": [{"type": 0}, {"skillID": "seven"}]})", list));
    EXPECT_TRUE(SkillMessage::datas.skillDatas.empty());
    EXPECT_EQ(SkillMessage::listData.skillDatas.size(), 20u);  // the good text still loads
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("Data/Skills"), std::string::npos) << logged[0];
    EXPECT_NE(logged[0].find("skillID"), std::string::npos) << logged[0];

    logged.clear();
    EXPECT_FALSE(SkillMessage::Init(kEmptyTable, R"({"skillDatas": [{"type": 0,]})"));
    EXPECT_TRUE(SkillMessage::listData.skillDatas.empty());
    EXPECT_TRUE(SkillMessage::GetListSkill().empty());
    EXPECT_EQ(SkillMessage::GetSkillByID(100), nullptr);
    // Exactly one message: a list that failed to parse is not reported a second time for its
    // missing records.
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("Data/SkillList"), std::string::npos) << logged[0];

    logged.clear();
    // Covers an empty text and valid JSON of the wrong shape, an array where an object is
    // expected. The last two arguments replace the names used in the messages.
    EXPECT_FALSE(SkillMessage::Init("", "[]", "a.json", "b.json"));
    EXPECT_TRUE(Logged("a.json")) << ::testing::PrintToString(logged);
    EXPECT_TRUE(Logged("b.json")) << ::testing::PrintToString(logged);
}

std::size_t Count(const std::string& text, char c) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), c));
}

TEST_F(SkillMessageTest, TheShippedSkillTextsLoadInTheScreensLayout) {
    const std::string skills = testing::ReadContentFile("Data/Skills.json");
    const std::string list = testing::ReadContentFile("Data/SkillList.json");
    // Stops here if a file came back empty, before its absence could be mistaken for a parse
    // failure.
    ASSERT_FALSE(skills.empty());
    ASSERT_FALSE(list.empty());
    ASSERT_TRUE(SkillMessage::Init(skills, list));
    EXPECT_TRUE(logged.empty()) << ::testing::PrintToString(logged);

    const auto& records = SkillMessage::listData.skillDatas;
    ASSERT_EQ(records.size(), kTalentRecordsFirst + kTalentRecordCount);
    for (std::size_t i = 0; i < kCoinSkillCount; ++i)
        EXPECT_EQ(records[i].type, SkillMessage::CoinSkills()[i]);
    for (std::size_t i = 0; i < records.size(); ++i) {
        const SkillData& s = records[i];
        // These are assertions rather than expectations because the loop below indexes columns 0
        // and 1.
        ASSERT_GE(s.skillNames.size(), 2u) << "record " << i;
        ASSERT_GE(s.describe.size(), 2u) << "record " << i;
        for (int column : {0, 1}) {
            EXPECT_FALSE(s.skillNames[column].empty()) << "record " << i;
            // the rows split the description at its one "&"
            EXPECT_EQ(Count(s.describe[column], '&'), 1u) << "record " << i << ": " << s.describe[column];
        }
        EXPECT_FALSE(s.iconName.empty()) << "record " << i;
        // Getting back this very record also proves the ids unique, since a repeated id would
        // yield the first record that carries it.
        EXPECT_EQ(SkillMessage::GetSkillByID(s.skillID), &s) << "record " << i;
    }
    EXPECT_EQ(SkillMessage::GetListSkill().size(), kCoinSkillCount);

    const auto& all = SkillMessage::datas.skillDatas;
    // The shipped table holds one record per Skilltype in enum order, so a type's value is also
    // its index. Adding a type before `end` requires a record at the same position.
    ASSERT_EQ(all.size(), static_cast<std::size_t>(Skilltype::end));
    for (std::size_t i = 0; i < all.size(); ++i) EXPECT_EQ(static_cast<std::size_t>(all[i].type), i);
}

}  // namespace
}  // namespace kaltor
