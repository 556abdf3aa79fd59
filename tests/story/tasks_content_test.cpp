// The shipped task chain walked against the world as authored: every task can be done and paid
// with what the rooms, the monster catalogue, the item table and the texts hold.

#include "story/tasks_manager.h"

#include "core/language_key.h"
#include "core/language_manager.h"
#include "data/room_tables.h"
#include "progress/equipment_manager.h"
#include "support/captured_log.h"
#include "support/content_files.h"
#include "support/fresh_save.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace kaltor {
namespace {

// Cross-checks the shipped JSON tables against each other, using the same loaders the game code
// provides. The constructor loads the task chain into TasksManager's shared table and builds
// lookups from the rooms and the enemy catalogue. The tests then walk that table and resolve each
// task's target, arrow, award and text against them. Because TasksManager's state is static, the
// destructor resets it so that no later test sees these tasks.
class ShippedTasks : public ::testing::Test, public testing::FreshSave {
protected:
    ShippedTasks() {
        report = TasksManager::LoadTasks(testing::ReadContentFile("Data/Tasks.json"), "Data/Tasks.json");
        // Naming the member right in the loop header keeps the loaded table alive for the whole
        // loop. Two points of one monster in one room share a drop id, and overwriting the entry
        // is harmless because the room is the same.
        for (const RoomMessage& room :
             LoadRooms(testing::ReadContentFile("Data/RoomMessage.json")).roomMessages)
            for (const MonsterPoints& point : room.points)
                roomOfDropId[DropIDOf(point.monsterID, room.room_ID)] = room.room_ID;
        roomCount = static_cast<int>(
            LoadRooms(testing::ReadContentFile("Data/RoomMessage.json")).roomMessages.size());
        enemies = LoadEnemyIndex(testing::ReadContentFile("Data/Enemies.json"));
    }
    ~ShippedTasks() override { TasksManager::Reset(); }

    platform::testing::CapturedLog log;
    TaskLoadReport report;
    std::map<int, int> roomOfDropId;  // every spawn point's drop id, to its room
    int roomCount = 0;
    EnemyIndex enemies;
};

TEST_F(ShippedTasks, TheChainLoadsWholeAndLeadsThroughEveryKindOfTask) {
    ASSERT_TRUE(report.loaded);
    // The streamed text is evaluated only on failure, so front() is never called on an empty list.
    EXPECT_TRUE(report.problems.empty()) << report.problems.front();
    ASSERT_GE(report.tasks, 9u);
    std::set<TaskType> kinds;
    int level = 0;
    // The count doubles as the id range: ids 0, 1 and 3 would give a count of 3 and fail at id 2,
    // so passing proves there is no gap.
    for (int id = 0; id < static_cast<int>(report.tasks); ++id) {
        const TaskMsg* task = TasksManager::FindTask(id);
        ASSERT_TRUE(task) << "task " << id;
        kinds.insert(task->taskType);
        // Equal levels pass; only a drop fails, since a later task would then open before its
        // predecessor.
        EXPECT_GE(task->taskLevel, level) << "task " << id << " opens below one before it";
        level = task->taskLevel;
        EXPECT_GT(task->targetCount, 0) << "task " << id << " would be done before it starts";
    }
    EXPECT_EQ(kinds.size(), static_cast<std::size_t>(kTaskTypeCount));
}

TEST_F(ShippedTasks, EveryTargetMonsterStandsInTheWorldAndTheArrowPointsToItsRoom) {
    for (const auto& [id, task] : TasksManager::tasksDic) {
        SCOPED_TRACE(::testing::Message() << "task " << id);
        const int arrow = static_cast<int>(task.arrawTarget);
        EXPECT_GE(arrow, 0);
        EXPECT_LE(arrow, kLastArrawTarget);
        // Only values 1 to 16 are read as room numbers; the others point elsewhere and are held
        // just to the enum's range.
        if (arrow >= 1 && arrow <= 16) {
            EXPECT_LE(arrow, roomCount) << "the arrow points to a room the map lacks";
        }
        if (task.taskType != TaskType::击杀指定怪物) continue;
        auto room = roomOfDropId.find(task.targetID);
        ASSERT_NE(room, roomOfDropId.end()) << "no spawn point has the drop id " << task.targetID;
        EXPECT_EQ(arrow, room->second);
        // A drop id carries both room and monster, and the remainder by the room factor leaves the
        // monster's catalogue id.
        EnemyMessage* monster = FindEnemy(enemies, task.targetID % kDropIDRoomFactor);
        ASSERT_TRUE(monster);
        EXPECT_EQ(task.targetIcon, monster->modelName) << "the target icon shows another monster";
    }
}

TEST_F(ShippedTasks, EveryRewardExistsAndEveryTextIsThereInBothLanguages) {
    // The item lookups below need these tables loaded first.
    ASSERT_TRUE(EquipmentManager::Init(testing::ReadContentFile("Data/Equipment.json"),
                                       testing::ReadContentFile("Data/Attributes.json")));
    LanguageManager::Init(testing::ReadContentFile("Data/Language.json"), "Data/Language.json");
    for (const auto& [id, task] : TasksManager::tasksDic) {
        SCOPED_TRACE(::testing::Message() << "task " << id);
        EXPECT_GT(task.awardCount, 0);
        if (task.awardType == TaskAwardType::装备) {
            EXPECT_TRUE(EquipmentManager::GetEquipmentDataByID(task.awardID)) << "item " << task.awardID;
        }
        EXPECT_TRUE(IsLanguageKey(task.taskDes)) << task.taskDes;
        EXPECT_GE(task.taskDes, 740);
        EXPECT_LE(task.taskDes, 799);
        auto texts = LanguageManager::LanguageDic().find(task.taskDes);
        // Stops the test before the end iterator would be dereferenced; the size check guards the
        // two indexes likewise.
        ASSERT_NE(texts, LanguageManager::LanguageDic().end());
        ASSERT_GE(texts->second.size(), 2u);
        EXPECT_FALSE(texts->second[0].empty());
        EXPECT_FALSE(texts->second[1].empty());
    }
}

}  // namespace
}  // namespace kaltor
