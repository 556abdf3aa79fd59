/*
 * Checks how comma-separated coin text becomes lists of whole numbers and how the level table is
 * read from JSON. The first tests go from parsing alone, through the group and level setters, to
 * what a refused text leaves behind. The later ones load whole tables with Init, which fills the
 * static GameData::levels, so their fixture empties it afterwards and captures the log.
 */
#include "data/level_table.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/captured_log.h"

namespace kaltor {
namespace {

using platform::LogLevel;
using platform::testing::CapturedLog;
using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

TEST(CoinListText, FullWidthCommaCountsAsAComma) {
    MonsterGroup group;
    // EF BC 8C is the full-width comma U+FF0C in UTF-8. The literal is split because a hex escape
    // takes in the hex digits that follow it: joined up, it would read as 8C10 instead of one byte
    // and then 10.
    ASSERT_TRUE(
        group.SetMonsterCoins("5\xEF\xBC\x8C"
                              "10,20"));
    EXPECT_THAT(group.Monster_Coins, ElementsAre(5, 10, 20));
    EXPECT_EQ(group.GetMonsterCoins(), "5,10,20");
}

TEST(CoinListText, ReadsWhatATableEditorTypes) {
    struct Case {
        std::string_view text;
        std::vector<int> coins;
    };
    // Empty or blank text is a valid empty list, not a failure. The lowest int is spelled
    // -2147483647 - 1 because C++ reads -2147483648 as a minus applied to 2147483648, which does
    // not fit an int.
    const std::vector<Case> cases{
        {"-1, 0, 0, 1, 1", {-1, 0, 0, 1, 1}},
        {" 7 ", {7}},
        {"+3\xEF\xBC\x8C-4", {3, -4}},
        {"", {}},
        {"  ", {}},
        {"2147483647,-2147483648", {2147483647, -2147483647 - 1}},
    };
    for (const auto& c : cases) {
        auto coins = ParseCoinList(c.text);
        ASSERT_TRUE(coins.has_value()) << c.text;
        EXPECT_EQ(*coins, c.coins) << c.text;
    }
}

TEST(CoinListText, RefusesPiecesThatAreNotWholeNumbers) {
    // Spaces may surround a number but not split it, and 2147483648, one past the highest int, is
    // refused instead of clamped. The last text ends after two of the full-width comma's three
    // bytes.
    for (std::string_view text :
         {"5,,10", "5,", ",5", "1.5", "ten", "5 6", "2147483648", "+-3", "5\xEF\xBC"}) {
        EXPECT_FALSE(ParseCoinList(text).has_value()) << text;
    }
}

TEST(CoinListText, BadTextKeepsTheListAndSaysWhy) {
    CapturedLog log;
    LevelData level;
    MonsterGroup group;
    // A good list goes in first, so that the refusal below has something to leave untouched.
    ASSERT_TRUE(group.SetBossCoins("1,2"));
    EXPECT_FALSE(group.SetBossCoins("3,x"));
    EXPECT_FALSE(level.SetLevelCoins("4;5"));
    EXPECT_EQ(group.GetBossCoins(), "1,2");
    EXPECT_EQ(level.GetLevelCoins(), "-1,0,0,1,1");
    EXPECT_THAT(log.Texts(LogLevel::Warning),
                ElementsAre(AllOf(HasSubstr("boss coin list"), HasSubstr("3,x")),
                            AllOf(HasSubstr("level coin list"), HasSubstr("4;5"))));
}

class GameDataTest : public ::testing::Test {
protected:
    // Clearing here instead of in the test bodies also covers a test that a failed ASSERT leaves
    // early.
    ~GameDataTest() override { GameData::levels.clear(); }
    CapturedLog log;
};

TEST_F(GameDataTest, LevelsStartFromTheirDefaults) {
    constexpr std::string_view text = R"({"levels": [
        {"LevelID": 1, "monsters": [{"Monsters": [{"ID": 10000, "level": 3}], "Boss": {"ID": 10001}}]},
        {"LevelID": 2, "Level_Coins": [5]}
    ]})";
    ASSERT_TRUE(GameData::Init(text, "Data/Levels.json"));
    EXPECT_THAT(log.Lines(), IsEmpty());
    ASSERT_EQ(GameData::levels.size(), 2u);

    const LevelData& first = GameData::levels[0];
    EXPECT_EQ(first.LevelID, 1);
    EXPECT_THAT(first.Level_Coins, ElementsAre(-1, 0, 0, 1, 1));
    ASSERT_EQ(first.monsters.size(), 1u);
    const MonsterGroup& group = first.monsters[0];
    EXPECT_EQ(group.Monster_Count, 50);
    EXPECT_FLOAT_EQ(group.Monster_Build_Cycle, 2.0f);
    EXPECT_EQ(group.Monster_Build_Range_Min, 1);
    EXPECT_EQ(group.Monster_Build_Range_Max, 1);
    ASSERT_EQ(group.Monsters.size(), 1u);
    EXPECT_EQ(group.Monsters[0].ID, 10000);
    EXPECT_EQ(group.Monsters[0].level, 3);
    EXPECT_EQ(group.Monsters[0].weight, 1);
    EXPECT_EQ(group.Boss.ID, 10001);
    EXPECT_EQ(group.Boss.level, 1);
    EXPECT_THAT(group.Monster_Coins, ElementsAre(-1, 0, 0, 1, 1));
    EXPECT_THAT(group.Boss_Coins, ElementsAre(-1, 0, 0, 1, 1));

    // A list in the table replaces the five default coins as a whole; it is not appended or
    // merged.
    EXPECT_THAT(GameData::levels[1].Level_Coins, ElementsAre(5));
}

TEST_F(GameDataTest, BrokenTableNamesFileAndFieldAndLeavesNoLevels) {
    // Without this good load, an empty list after the failure would prove nothing.
    ASSERT_TRUE(GameData::Init(R"({"levels": [{"LevelID": 1}]})"));
    EXPECT_FALSE(
        GameData::Init(R"({"levels": [{"LevelID": 1, "Level_Coins": [1, "2"]}]})", "Data/Levels.json"));
    EXPECT_THAT(GameData::levels, IsEmpty());
    // Positions in the path count from 0, so this names the quoted "2": a number in quotes is not
    // accepted as a number.
    EXPECT_THAT(log.Texts(LogLevel::Error),
                ElementsAre(AllOf(HasSubstr("Data/Levels.json"), HasSubstr("levels[0].Level_Coins[1]"))));
}

}  // namespace
}  // namespace kaltor
