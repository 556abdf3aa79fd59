// The dialogue table: read by id, replaced whole by the next load, and a broken file leaves the game
// with no dialogues (and a message naming the file and the fault) rather than half a table.

#include "story/tasks_manager.h"

#include "support/captured_log.h"

#include <gtest/gtest.h>

#include <string>

namespace kaltor {
namespace {

using platform::LogLevel;

class TasksManagerDialogTest : public ::testing::Test {
protected:
    ~TasksManagerDialogTest() override { TasksManager::Reset(); }
    platform::testing::CapturedLog log;
};

constexpr const char* kTwoDialogues = R"({"dialogs": [
  {"id": 7, "Msgs": [
     {"npcName": "Keeper", "iconName": "TreasureKeeper", "msg": "Psst!", "isplayer": false},
     {"msg": "Who's there?", "isplayer": true}]},
  {"id": 11, "Msgs": [{"npcName": "Liora", "iconName": "Princess", "msg": "Thank you."}]}]})";

TEST_F(TasksManagerDialogTest, LinesAreFoundByIdWithTheDefaultsOfAnyKeyLeftOut) {
    DialogLoadReport report = TasksManager::LoadDialogs(kTwoDialogues, "en.json");
    ASSERT_TRUE(report.loaded);
    EXPECT_EQ(report.dialogues, 2u);
    EXPECT_TRUE(report.problems.empty());

    std::vector<DialogMsg> chest = TasksManager::GetDialog(7);
    ASSERT_EQ(chest.size(), 2u);
    EXPECT_EQ(chest[0].npcName, "Keeper");
    EXPECT_EQ(chest[0].iconName, "TreasureKeeper");
    EXPECT_FALSE(chest[0].SpokenByHero());
    // A line that names no head is the hero's.
    EXPECT_EQ(chest[1].iconName, "Hero");
    EXPECT_EQ(chest[1].npcName, "");
    EXPECT_TRUE(chest[1].SpokenByHero());
    EXPECT_EQ(TasksManager::GetDialog(11).at(0).msg, "Thank you.");

    EXPECT_TRUE(TasksManager::GetDialog(0).empty());
    EXPECT_TRUE(TasksManager::GetDialog(-1).empty());
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(TasksManagerDialogTest, ANewLoadReplacesTheWholeTable) {
    ASSERT_TRUE(TasksManager::LoadDialogs(kTwoDialogues, "en.json").loaded);
    ASSERT_TRUE(TasksManager::LoadDialogs(R"({"dialogs": [{"id": 7, "Msgs": [{"msg": "嘘！"}]}]})", "zh.json")
                    .loaded);
    EXPECT_EQ(TasksManager::GetDialog(7).at(0).msg, "嘘！");
    // Nothing of the other language stays behind.
    EXPECT_TRUE(TasksManager::GetDialog(11).empty());
    EXPECT_EQ(TasksManager::dialogFile(), "zh.json");
}

TEST_F(TasksManagerDialogTest, ABrokenFileIsRefusedWholeAndNamedWithItsFault) {
    struct Case {
        const char* text;
        const char* fault;  // a piece of the message
    };
    const Case cases[] = {
        {R"({"dialogs": [{"id": 7, "Msgs": [)", "zh.json"},
        {"", "zh.json"},
        {R"({"dialog": []})", "no \"dialogs\" list"},
        {R"([{"id": 7}])", "zh.json"},
        {R"({"dialogs": {"id": 7}})", "dialogs"},
        {R"({"dialogs": [{"id": "seven", "Msgs": []}]})", "id"},
        {R"({"dialogs": [{"id": 7, "Msgs": [{"msg": 5}]}]})", "msg"},
        {R"({"dialogs": [{"id": 7, "Msgs": [{"isplayer": "yes"}]}]})", "isplayer"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(TasksManager::LoadDialogs(kTwoDialogues, "en.json").loaded);
        log.Clear();
        DialogLoadReport report = TasksManager::LoadDialogs(c.text, "zh.json");
        EXPECT_FALSE(report.loaded) << c.text;
        EXPECT_FALSE(report.problems.empty()) << c.text;
        // No lines of the table before, none of the broken one.
        EXPECT_TRUE(TasksManager::dialogDatasDic.empty()) << c.text;
        EXPECT_TRUE(TasksManager::GetDialog(7).empty()) << c.text;
        ASSERT_EQ(log.Count(LogLevel::Error), 1) << c.text;
        EXPECT_TRUE(log.Contains("zh.json")) << c.text;
        EXPECT_TRUE(log.Contains(c.fault)) << c.text << " should name " << c.fault;
    }
}

TEST_F(TasksManagerDialogTest, ARecordWithoutAnIdOrWithARepeatedOneIsLeftOutAndTheRestKept) {
    DialogLoadReport report = TasksManager::LoadDialogs(R"({"dialogs": [
        {"id": 5, "Msgs": [{"msg": "first"}]},
        {"Msgs": [{"msg": "nameless"}]},
        {"id": 5, "Msgs": [{"msg": "second"}]},
        {"id": 6, "Msgs": []}]})",
                                                        "en.json");
    EXPECT_TRUE(report.loaded);
    EXPECT_EQ(report.dialogues, 2u);
    ASSERT_EQ(report.problems.size(), 2u);
    EXPECT_NE(report.problems[0].find("no \"id\""), std::string::npos) << report.problems[0];
    EXPECT_NE(report.problems[1].find("repeats the id 5"), std::string::npos) << report.problems[1];
    EXPECT_EQ(TasksManager::GetDialog(5).at(0).msg, "first");
    // An empty dialogue is a dialogue: it exists and has no lines.
    EXPECT_TRUE(TasksManager::HasDialog(6));
    EXPECT_TRUE(TasksManager::GetDialog(6).empty());
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
}

}  // namespace
}  // namespace kaltor
