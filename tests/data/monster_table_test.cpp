/*
 * Checks how a monster record scales with its level and how the table of records is loaded and
 * looked up by ID. The scaling tests call SetLevel and compare its outputs with tuned rows, with
 * the int limits and with a plain step-by-step calculation of the same rule. The table tests load
 * JSON through Init into the static MonsterDic, fetch records with GetMonsterByID and check what
 * was logged.
 */
#include "data/monster_table.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>

#include "platform/numbers/saturating.h"
#include "support/captured_log.h"

namespace kaltor {
namespace {

using platform::LogLevel;
using platform::testing::CapturedLog;
using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

constexpr int kIntMax = std::numeric_limits<int>::max();

struct ScaledRow {
    int level;
    int hp;
    int attack;
    int exp;
    int moveSpeed;
    int coins;
};

TEST(MonsterLevelScaling, DefaultRecordGivesTheTunedCurve) {
    // Level 2 is one step: 600 hp × 1.85 = 1110. Fractions are carried along and cut off at the
    // end: level 5 attack is 18 × 1.85 four times, about 210.84, and gives 210. Cutting at each
    // step would hold the coins at 1 forever, while 1 × 1.5 four times is about 5.06 and gives 5.
    const std::array<ScaledRow, 8> rows{{
        {1, 600, 18, 10, 1, 1},
        {2, 1110, 33, 12, 1, 1},
        {5, 7028, 210, 20, 2, 5},
        {9, 82323, 2469, 42, 2, 25},
        {10, 102904, 3334, 51, 2, 38},
        {18, 613359, 36783, 221, 5, 985},
        {19, 705363, 42300, 266, 5, 1477},
        {20, 811168, 48645, 319, 6, 2216},
    }};
    for (const auto& row : rows) {
        Monster m;
        m.SetLevel(row.level);
        SCOPED_TRACE(row.level);
        EXPECT_EQ(m.Level(), row.level);
        EXPECT_EQ(m.Hp, row.hp);
        EXPECT_EQ(m.Attack, row.attack);
        EXPECT_EQ(m.Exp, row.exp);
        EXPECT_EQ(m.Move_Speed, row.moveSpeed);
        EXPECT_EQ(m.Coin_Count, row.coins);
    }
}

TEST(MonsterLevelScaling, LastStepFactorsAreKept) {
    // The columns are level, life factor and attack factor. Step i leads from level i to i + 1, so
    // a record at level 19 keeps the factors of step 18. The level is a float just to share the
    // row; small whole numbers survive the cast exactly.
    const std::array<std::array<float, 3>, 4> cases{{
        {2, 1.85f, 1.85f},
        {9, 1.85f, 1.85f},
        {10, 1.25f, 1.35f},  // step 9 is the first of the middle band
        {19, 1.15f, 1.15f},  // step 18 is the first of the late band
    }};
    for (const auto& [level, life, attack] : cases) {
        Monster m;
        m.SetLevel(static_cast<int>(level));
        EXPECT_EQ(m.Percent_Hp, life) << level;
        EXPECT_EQ(m.Percent_Attack, attack) << level;
    }
}

TEST(MonsterLevelScaling, LevelOneOrBelowGivesBaseValuesAndKeepsFactors) {
    for (int level : {1, 0, -5, std::numeric_limits<int>::min()}) {
        Monster m;
        m.SetLevel(7);  // leaves factors and outputs that a later call must not keep by accident
        // Neither value is a factor of some band, so finding them unchanged shows that a call
        // which takes no step does not write these fields.
        m.Percent_Hp = 0.25f;
        m.Percent_Attack = 0.5f;
        m.SetLevel(level);
        SCOPED_TRACE(level);
        // The level is kept as given, even when it is below 1; the outputs alone fall back to the
        // base values.
        EXPECT_EQ(m.level, level);
        EXPECT_EQ(m.Hp, 600);
        EXPECT_EQ(m.Attack, 18);
        EXPECT_EQ(m.Exp, 10);
        EXPECT_EQ(m.Move_Speed, 1);
        EXPECT_EQ(m.Coin_Count, 1);
        EXPECT_EQ(m.Percent_Hp, 0.25f);
        EXPECT_EQ(m.Percent_Attack, 0.5f);
    }
}

TEST(MonsterLevelScaling, EveryOutputSaturatesAtTheHighestLevel) {
    Monster m;
    // This level is more than two thousand million steps away, so the test also depends on the
    // short cut in SetLevel to finish quickly.
    m.SetLevel(kIntMax);
    EXPECT_EQ(m.Hp, kIntMax);
    EXPECT_EQ(m.Attack, kIntMax);
    EXPECT_EQ(m.Exp, kIntMax);
    EXPECT_EQ(m.Move_Speed, kIntMax);
    EXPECT_EQ(m.Coin_Count, kIntMax);
    EXPECT_EQ(m.Percent_Hp, 1.15f);
}

TEST(MonsterLevelScaling, NegativeBaseSaturatesAtTheLowEnd) {
    Monster m;
    m.default_Hp = -600;
    // The growth factors are positive, so a negative base grows downwards and is far below the
    // lowest int by this level.
    m.SetLevel(500);
    EXPECT_EQ(m.Hp, std::numeric_limits<int>::min());
}

// The rule as written: one step per level, nothing skipped. SetLevel takes a short cut on long runs;
// it has to land on the same values.
std::array<int, 5> SteppedAllTheWay(const Monster& base, int level) {
    float life = static_cast<float>(base.default_Hp), attack = static_cast<float>(base.default_Attack);
    float exp = static_cast<float>(base.default_Exp), speed = base.default_Move_Speed;
    float coins = static_cast<float>(base.default_Coin_Count);
    for (int i = 1; i < level; ++i) {
        // Steps 1 to 8 form the early band, 9 to 17 the middle one and 18 onwards the late one.
        // Life and attack grow differently in the middle band alone.
        float lifeFactor = i <= 8 ? 1.85f : i <= 17 ? 1.25f : 1.15f;
        float attackFactor = i <= 8 ? 1.85f : i <= 17 ? 1.35f : 1.15f;
        // One float multiplication per step, rounded each time. The results are compared exactly,
        // and a power function could round to a different value.
        life *= lifeFactor;
        attack *= attackFactor;
        exp *= base.Percent_Exp;
        speed *= base.Percent_Move_Speed;
        coins *= base.Percent_Coin_Count;
    }
    // The order hp, attack, exp, speed, coins has to match the array that
    // ShortCutMatchesSteppingEveryLevel builds from the record.
    return {platform::SaturatingToInt(life), platform::SaturatingToInt(attack),
            platform::SaturatingToInt(exp), platform::SaturatingToInt(speed),
            platform::SaturatingToInt(coins)};
}

TEST(MonsterLevelScaling, ShortCutMatchesSteppingEveryLevel) {
    struct Growth {
        float exp, speed, coins;
    };
    // Factors right beside 1 barely move a value, so it must not be taken as settled too early.
    // With a NaN factor exp is NaN from the first step on, and both sides then rely on
    // SaturatingToInt turning it into the same int.
    const std::array<Growth, 6> growths{{
        {1.2f, 1.08f, 1.5f},
        {-1.0f, 1.0f, 0.5f},  // exp flips sign every level: only the parity of the last step counts
        {-1.5f, -0.5f, 1.0f},
        {1.0000001f, 0.9999999f, 1.0f},
        {std::nanf(""), 1.0f, -1.0f},
        {0.0f, -0.0f, 3.0f},
    }};
    for (const auto& g : growths) {
        Monster base;
        base.Percent_Exp = g.exp;
        base.Percent_Move_Speed = g.speed;
        base.Percent_Coin_Count = g.coins;
        // Levels 17 to 22 lie around the start of the late band, whose first step leads to level
        // 19. The neighbours 300 and 301, and 1000 and 1001, catch a short cut that loses the
        // parity of a flipping sign.
        for (int level : {17, 18, 19, 20, 21, 22, 57, 300, 301, 1000, 1001}) {
            Monster m = base;
            m.SetLevel(level);
            auto expected = SteppedAllTheWay(base, level);
            SCOPED_TRACE(::testing::Message() << "exp factor " << g.exp << ", level " << level);
            EXPECT_EQ((std::array<int, 5>{m.Hp, m.Attack, m.Exp, m.Move_Speed, m.Coin_Count}), expected);
        }
    }
}

TEST(MonsterLevelScaling, FlippingGrowthAtTheHighestLevelsKeepsItsParity) {
    Monster m;
    m.Percent_Exp = -1.0f;
    m.SetLevel(kIntMax);  // an even number of steps
    EXPECT_EQ(m.Exp, 10);
    // This takes 2147483645 steps, an odd number, so the 10 ends up negative. The call starts
    // again from the base values, not from the outputs of the call before.
    m.SetLevel(kIntMax - 1);
    EXPECT_EQ(m.Exp, -10);
}

class MonsterInfoTest : public ::testing::Test {
protected:
    // MonsterDic outlives the test, so records left in it could be found by a later test in the
    // same process.
    ~MonsterInfoTest() override { MonsterInfo::MonsterDic.clear(); }
    CapturedLog log;
};

// Both ids are needed: Init warns when 10001 is missing, and the loading test expects an empty
// log.
constexpr std::string_view kTwoKinds = R"({"monsters": [
    {"ID": 10000, "default_Hp": 300, "modelName": "Orc"},
    {"ID": 10001, "default_Hp": 1200, "Percent_Exp": 1.3}
]})";

TEST_F(MonsterInfoTest, LoadsEveryRecordByIdWithDefaultsForMissingKeys) {
    ASSERT_TRUE(MonsterInfo::Init(kTwoKinds, "Data/Monsters.json"));
    EXPECT_THAT(log.Lines(), IsEmpty());

    Monster* normal = MonsterInfo::GetMonsterByID(10000);
    ASSERT_NE(normal, nullptr);
    EXPECT_EQ(normal->default_Hp, 300);
    EXPECT_EQ(normal->modelName, "Orc");
    EXPECT_EQ(normal->default_Attack, 18);
    EXPECT_FLOAT_EQ(normal->Percent_Exp, 1.2f);

    Monster* boss = MonsterInfo::GetMonsterByID(10001);
    ASSERT_NE(boss, nullptr);
    EXPECT_FLOAT_EQ(boss->Percent_Exp, 1.3f);
    EXPECT_EQ(MonsterInfo::GetMonsterByID(10002), nullptr);
}

TEST_F(MonsterInfoTest, SharedRecordHoldsTheLastSpawnsValues) {
    ASSERT_TRUE(MonsterInfo::Init(kTwoKinds));
    MonsterInfo::GetMonsterByID(10000)->SetLevel(3);
    MonsterInfo::GetMonsterByID(10000)->SetLevel(2);
    EXPECT_EQ(MonsterInfo::GetMonsterByID(10000)->Level(), 2);
    // 300 × 1.85 = 555, worked out from the base and not from level 3's 1026. The lookup gives the
    // shared record and not a copy, so a caller that needs one spawn's values must read them
    // before the next SetLevel on that ID.
    EXPECT_EQ(MonsterInfo::GetMonsterByID(10000)->Hp, 555);
}

TEST_F(MonsterInfoTest, RepeatedIdKeepsTheFirstRecordAndSaysWhichFileAndId) {
    constexpr std::string_view text = R"({"monsters": [
        {"ID": 10000, "default_Hp": 300},
        {"ID": 10001},
        {"ID": 10000, "default_Hp": 999}
    ]})";
    ASSERT_TRUE(MonsterInfo::Init(text, "Data/Monsters.json"));
    EXPECT_EQ(MonsterInfo::MonsterDic.size(), 2u);
    EXPECT_EQ(MonsterInfo::GetMonsterByID(10000)->default_Hp, 300);
    // Records count from 0, so record 2 is the third one. ID 10001 is in the table to keep the
    // warning about a missing spawn kind out of this list.
    EXPECT_THAT(log.Texts(LogLevel::Warning), ElementsAre(AllOf(HasSubstr("Data/Monsters.json"),
                                                                HasSubstr("10000"), HasSubstr("record 2"))));
}

TEST_F(MonsterInfoTest, BrokenTableNamesFileRecordAndFieldAndLeavesTableEmpty) {
    // Fills the table first, to show that a failed load also drops the records of the load before
    // it. The valid record 10000 ahead of the broken one is not kept either.
    ASSERT_TRUE(MonsterInfo::Init(kTwoKinds));
    constexpr std::string_view text = R"({"monsters": [{"ID": 10000}, {"ID": 10001, "default_Hp": "lots"}]})";
    EXPECT_FALSE(MonsterInfo::Init(text, "Data/Monsters.json"));
    EXPECT_THAT(MonsterInfo::MonsterDic, IsEmpty());
    EXPECT_EQ(MonsterInfo::GetMonsterByID(10000), nullptr);
    EXPECT_THAT(log.Texts(LogLevel::Error),
                ElementsAre(AllOf(HasSubstr("Data/Monsters.json"), HasSubstr("monsters[1].default_Hp"),
                                  HasSubstr("expected a whole number"))));
}

TEST_F(MonsterInfoTest, TextThatIsNotJsonIsReportedOnce) {
    EXPECT_FALSE(MonsterInfo::Init("{\"monsters\": [", "Data/Monsters.json"));
    EXPECT_THAT(MonsterInfo::MonsterDic, IsEmpty());
    // Counts lines of all levels, so a further warning about missing spawn kinds after the parse
    // error would fail here.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_THAT(log.Lines()[0].text, HasSubstr("Data/Monsters.json"));
}

TEST_F(MonsterInfoTest, MissingSpawnKindIsReported) {
    ASSERT_TRUE(MonsterInfo::Init(R"({"monsters": [{"ID": 10000}]})", "Data/Monsters.json"));
    EXPECT_THAT(log.Texts(LogLevel::Warning),
                ElementsAre(AllOf(HasSubstr("Data/Monsters.json"), HasSubstr("10001"))));
}

TEST_F(MonsterInfoTest, WrittenRecordReadsBackTheSame) {
    Monster m;
    m.ID = 10001;
    m.modelName = "Dragon";
    m.SetLevel(12);
    // WriteRecord gives one bare record, so it needs the list around it before Init can read it.
    std::string text = "{\"monsters\": [" + platform::WriteRecord(m) + "]}";
    ASSERT_TRUE(MonsterInfo::Init(text));
    const Monster* back = MonsterInfo::GetMonsterByID(10001);
    ASSERT_NE(back, nullptr);
    // Comparing texts covers just the fields that WriteRecord puts out, so the level and hp are
    // also checked directly below.
    EXPECT_EQ(platform::WriteRecord(*back), platform::WriteRecord(m));
    EXPECT_EQ(back->Level(), 12);
    EXPECT_EQ(back->Hp, m.Hp);
}

}  // namespace
}  // namespace kaltor
