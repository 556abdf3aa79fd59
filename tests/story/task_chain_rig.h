#pragma once
// The task chain over a scene with the game manager (its level changes reach the chain), a save of
// the test's own, and a small chain table: kill three for coins, kill the orc of room 1 for gems,
// a task that opens at level 5, then one that gives an item. The skill master is unlocked, so a
// started chain shows the saved task.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/game_manager.h"
#include "loot/drop_manager.h"
#include "progress/equipment_manager.h"
#include "progress/set_info.h"
#include "story/npc_manager.h"
#include "story/task_chain.h"
#include "story/tasks_manager.h"
#include "support/captured_log.h"
#include "support/content_files.h"
#include "support/fresh_save.h"
#include "support/scene_rig.h"

namespace kaltor::testing {

inline constexpr int kOrcOfRoomOne = 101003;
inline constexpr int kAwardItem = 20001;  // an item of content/Data/Equipment.json

inline std::string TaskRecord(int id, int type, int target, int level = 0, int award = 0, int count = 500,
                              int targetId = 0, int arrow = 1) {
    return "{\"taskID\":" + std::to_string(id) + ",\"taskType\":" + std::to_string(type) +
           ",\"targetCount\":" + std::to_string(target) + ",\"taskLevel\":" + std::to_string(level) +
           ",\"awardType\":" + std::to_string(award) + ",\"awardCount\":" + std::to_string(count) +
           ",\"awardID\":" + std::to_string(award == 2 ? kAwardItem : 0) +
           ",\"targetID\":" + std::to_string(targetId) + ",\"arrawTarget\":" + std::to_string(arrow) +
           ",\"taskDes\":740}";
}

inline std::string SmallChain() {
    return "{\"tasks\":[" + TaskRecord(0, 0, 3) + "," + TaskRecord(1, 1, 1, 0, 1, 20, kOrcOfRoomOne) + "," +
           TaskRecord(2, 0, 0, 5) + "," + TaskRecord(3, 5, 1, 0, 2, 1) + "]}";
}

class TaskChainTest : public ::testing::Test, public FreshSave {
protected:
    TaskChainTest() {
        rig.AddGameManager();
        rig.Frames();
        NPCManager::UnlockNpc(NPCType::Skill_All, true);
        TasksManager::LoadTasks(SmallChain(), "Tasks.json");
        LoadInventory();
    }
    ~TaskChainTest() override { TasksManager::Reset(); }

    // A new chain on the save as it is now: what a restart builds.
    TaskChain& StartChain() {
        chain = std::make_unique<TaskChain>();
        chain->Start();
        return *chain;
    }
    // The shipped item tables over the inventory of the bound save.
    static void LoadInventory() {
        EquipmentManager::Init(ReadContentFile("Data/Equipment.json"),
                               ReadContentFile("Data/Attributes.json"));
    }
    static void Kill(int dropId = 100000) { DropManager::EnemyDieAction.Raise(dropId); }
    void LevelTo(int zeroBased) {
        SetInfo::PlayerLevel.Set(zeroBased);
        rig.gm->OnLevelChanged.Raise();
    }
    int SavedProgress() const { return SetInfo::TaskProgress(); }

    platform::testing::CapturedLog log;
    SceneRig rig{SceneOptions{.content = true}};
    std::unique_ptr<TaskChain> chain;
};

}  // namespace kaltor::testing
