// Tables made by mistake or on purpose out of thousands of copies, or with none of their records: each
// loader must say so in a few lines that tell the author what play loses, never a line per copy.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>

#include "data/level_table.h"
#include "data/monster_table.h"
#include "data/room_tables.h"
#include "support/captured_log.h"

namespace kaltor {
namespace {

using platform::LogLevel;
using platform::testing::CapturedLog;
using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::Not;

// `{"<list>": [<record>, <record>, ...]}` with `copies` copies of one record.
std::string CopiedRecords(std::string_view list, std::string_view record, int copies) {
    std::string text = "{\"" + std::string(list) + "\": [";
    for (int i = 0; i < copies; ++i) text += (i ? ", " : "") + std::string(record);
    return text + "]}";
}

struct Loader {
    const char* table;
    std::string_view list;
    std::string_view record;
    std::function<void(std::string_view text)> load;
};

class HostileTableTest : public ::testing::Test {
protected:
    ~HostileTableTest() override { MonsterInfo::MonsterDic.clear(); }

    const std::vector<Loader> loaders{
        {"monster catalogue", "enemies", R"({"enemyID": 1000})",
         [](std::string_view text) { LoadEnemyIndex(text, "Data/Enemies"); }},
        {"monster table", "monsters", R"({"ID": 10000})",
         [](std::string_view text) { MonsterInfo::Init(text, "Data/Monsters"); }},
    };
    // The monster table also says which spawn kinds it lacks; only the repeats are counted here.
    std::vector<std::string> RepeatWarnings() const {
        std::vector<std::string> repeats;
        for (const std::string& w : log.Texts(LogLevel::Warning))
            if (w.find("repeat") != std::string::npos) repeats.push_back(w);
        return repeats;
    }

    CapturedLog log;
};

TEST_F(HostileTableTest, ThousandsOfCopiesAreSaidInAFewLinesThatCountTheRest) {
    constexpr int kCopies = 3000;
    for (const Loader& loader : loaders) {
        log.Clear();
        loader.load(CopiedRecords(loader.list, loader.record, kCopies));
        const std::vector<std::string> warnings = RepeatWarnings();
        // The first repeats one by one, then one line for the rest, naming the first of them.
        ASSERT_EQ(warnings.size(), 6u) << loader.table;
        EXPECT_THAT(warnings[0], HasSubstr("record 1 ")) << loader.table;
        EXPECT_THAT(warnings[5], AllOf(HasSubstr("and 2994 more repeated ids"), HasSubstr("record 6 "),
                                       HasSubstr("give every record")))
            << loader.table;
    }
}

TEST_F(HostileTableTest, AFewRepeatsAreEachSaidAndNotSummarised) {
    for (const Loader& loader : loaders) {
        log.Clear();
        loader.load(CopiedRecords(loader.list, loader.record, 6));
        const std::vector<std::string> warnings = RepeatWarnings();
        ASSERT_EQ(warnings.size(), 5u) << loader.table;
        for (const std::string& w : warnings) EXPECT_THAT(w, Not(HasSubstr("more repeated"))) << loader.table;
    }
}

TEST_F(HostileTableTest, ATableWithNoRecordsSaysWhatPlayLoses) {
    struct Case {
        const char* table;
        std::string_view list;
        std::function<void(std::string_view)> load;
        std::string_view lost;
    };
    const std::vector<Case> cases{
        {"monster catalogue", "enemies", [](std::string_view t) { LoadEnemyIndex(t, "Data/Enemies"); },
         "no spawn point can make its monster"},
        {"monster table", "monsters", [](std::string_view t) { MonsterInfo::Init(t, "Data/Monsters"); },
         "no monster can spawn"},
        {"level table", "levels", [](std::string_view t) { GameData::Init(t, "Data/Levels"); },
         "no level has monster groups"},
    };
    for (const Case& c : cases) {
        for (const std::string& empty : {std::string("{}"), CopiedRecords(c.list, "", 0)}) {
            log.Clear();
            c.load(empty);
            const std::vector<std::string> warnings = log.Texts(LogLevel::Warning);
            ASSERT_EQ(warnings.size(), 1u) << c.table << " from " << empty;
            EXPECT_THAT(warnings[0], AllOf(HasSubstr("Data/"), HasSubstr(c.lost))) << c.table;
        }
    }
}

}  // namespace
}  // namespace kaltor
