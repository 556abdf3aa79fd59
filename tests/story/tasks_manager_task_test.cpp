// The task table: read by taskID, the active task rebuilt from the saved chain position and
// progress, and a table with a gap ends the chain there instead of skipping ahead.

#include "story/tasks_manager.h"

#include "support/captured_log.h"
#include "support/fresh_save.h"

#include <gtest/gtest.h>

#include <string>

namespace kaltor {
namespace {

using platform::LogLevel;

// Feeds TasksManager small hand-written tables and checks what survives loading and which task
// GetTask then offers. The chain position and progress go through SetInfo into the in-memory store
// that FreshSave binds, while the table itself is static and is reset after each test. Table and
// Task build the JSON text, so a test spells out only the fields it is about.
class TasksManagerTaskTest : public ::testing::Test, public testing::FreshSave {
protected:
    ~TasksManagerTaskTest() override { TasksManager::Reset(); }
    platform::testing::CapturedLog log;
};

// The records are pasted in as they are, so the caller supplies the commas between them.
std::string Table(const std::string& records) {
    return R"({"tasks": [)" + records + "]}";
}

// `extraTarget` becomes targetCount, which lets two records with the same id be told apart.
std::string Task(int id, int extraTarget = 3) {
    return R"({"taskID": )" + std::to_string(id) + R"(, "taskType": 0, "targetCount": )" +
           std::to_string(extraTarget) + R"(, "taskDes": 740, "awardType": 1, "awardCount": 20})";
}

TEST_F(TasksManagerTaskTest, TheActiveTaskIsTheSavedIdWithTheSavedProgressAndAnyKeyLeftOutAtItsDefault) {
    TaskLoadReport report = TasksManager::LoadTasks(
        Table(Task(0) + R"(, {"taskID": 1, "taskType": 1, "targetID": 101003, "targetCount": 1,
                            "curryCount": 9, "targetIcon": "Orc", "arrawTarget": 19})"),
        "Tasks.json");
    EXPECT_TRUE(report.loaded);
    EXPECT_EQ(report.tasks, 2u);
    EXPECT_TRUE(report.problems.empty());

    // Set after loading: GetTask combines the table with the save when it is called.
    SetInfo::TaskIndex.Set(1);
    SetInfo::TaskProgress.Set(4);
    std::optional<TaskMsg> task = TasksManager::GetTask();
    ASSERT_TRUE(task);
    EXPECT_EQ(task->taskID, 1);
    EXPECT_EQ(task->taskType, TaskType::击杀指定怪物);
    EXPECT_EQ(task->targetID, 101003);
    // The record says 9 and the save says 4, so a 9 here would mean the table's value leaked
    // through.
    EXPECT_EQ(task->curryCount, 4) << "progress comes from the save, never from the table";
    // The second record leaves out taskDes and awardType, so this and the next check pin their
    // defaults.
    EXPECT_EQ(task->taskDes, 52);
    EXPECT_EQ(task->awardType, TaskAwardType::金币);
    EXPECT_EQ(task->arrawTarget, ArrawTarget::NPC_箱子);
    // The table's own entry holds neither the 9 from the file nor the 4 from the save: GetTask
    // fills in progress on the copy it returns.
    EXPECT_EQ(TasksManager::FindTask(1)->curryCount, 0);
}

TEST_F(TasksManagerTaskTest, TheChainIsFinishedPastItsLastTaskAndAtAnyMissingId) {
    TaskLoadReport report =
        TasksManager::LoadTasks(Table(Task(0) + "," + Task(1) + "," + Task(3)), "Tasks.json");
    ASSERT_EQ(report.problems.size(), 1u);
    EXPECT_NE(report.problems[0].find("there is no task 2"), std::string::npos) << report.problems[0];
    // Index 3 shows nothing although a record with that id was supplied, because the gap at 2
    // already ended the chain. Index 4 lies past the end and -1 before the start.
    struct Case {
        int index;
        bool shown;
    } cases[] = {{0, true}, {1, true}, {2, false}, {3, false}, {4, false}, {-1, false}};
    for (const Case& c : cases) {
        SetInfo::TaskIndex.Set(c.index);
        EXPECT_EQ(TasksManager::GetTask().has_value(), c.shown) << "saved index " << c.index;
    }
}

TEST_F(TasksManagerTaskTest, ARepeatedOrNegativeIdIsLeftOutAndTheFirstKept) {
    TaskLoadReport report = TasksManager::LoadTasks(
        Table(Task(0, 3) + "," + Task(0, 7) + "," + Task(-4) + "," + Task(1)), "Tasks.json");
    EXPECT_TRUE(report.loaded);
    // Of the four records, the second 0 and the -4 are dropped, each with its own problem and
    // warning, which leaves 0 and 1.
    EXPECT_EQ(report.tasks, 2u);
    ASSERT_EQ(report.problems.size(), 2u);
    // 3 is the first record's count; 7 would mean the repeat had overwritten it.
    EXPECT_EQ(TasksManager::FindTask(0)->targetCount, 3);
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
}

TEST_F(TasksManagerTaskTest, ABrokenFileIsRefusedWholeAndNoTaskIsShown) {
    for (const char* text : {"", "{", R"({"dialogs": []})", R"({"tasks": [{"taskID": "zero"}]})"}) {
        // A good table goes in first, so the empty table below shows that a failed load also
        // clears what was there before.
        TasksManager::LoadTasks(Table(Task(0)), "Tasks.json");
        TaskLoadReport report = TasksManager::LoadTasks(text, "Tasks.json");
        EXPECT_FALSE(report.loaded) << text;
        EXPECT_FALSE(report.problems.empty()) << text;
        EXPECT_TRUE(TasksManager::tasksDic.empty()) << text;
        EXPECT_FALSE(TasksManager::GetTask()) << text;
    }
    // The log is not cleared between rounds: four broken texts give one error each, and the good
    // loads add none.
    EXPECT_EQ(log.Count(LogLevel::Error), 4);
}

TEST_F(TasksManagerTaskTest, InitLoadsBothTables) {
    TasksManager::Init(R"({"dialogs": [{"id": 3, "Msgs": [{"msg": "Hi"}]}]})", "en.json", Table(Task(0)),
                       "Tasks.json");
    EXPECT_TRUE(TasksManager::HasDialog(3));
    // Nothing has been saved here, so an untouched save starts the chain at task 0, the only one
    // in this table.
    EXPECT_TRUE(TasksManager::GetTask());
}

}  // namespace
}  // namespace kaltor
