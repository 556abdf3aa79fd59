#pragma once
// One task of the chain as the task table writes it:
//
//   {"tasks": [{"taskID": 0, "taskLevel": 0, "taskType": 0, "targetID": 0, "targetCount": 3,
//               "taskDes": 740, "targetIcon": "", "awardType": 0, "awardID": 0, "awardCount": 500,
//               "arrawTarget": 1}]}
//
// The field names are part of the table's format and stay as they are.

#include <string>
#include <vector>

namespace kaltor {

// What counts as progress.
enum class TaskType {
    击杀怪物 = 0,      // any monster death
    击杀指定怪物 = 1,  // a death whose drop id is targetID
    提升等级 = 2,      // a level gained
    升级技能 = 3,      // a skill level bought
    升级装备 = 4,      // an item upgraded
    合成装备 = 5,      // items composed
    开启宝箱 = 6,      // a treasure box opened
    开启转盘 = 7,      // the roulette started
    抽取天赋 = 8,      // a talent drawn
};
inline constexpr int kTaskTypeCount = 9;

enum class TaskAwardType {
    金币 = 0,  // coins
    钻石 = 1,  // gems
    装备 = 2,  // an item of the equipment table, awardID
};

// Where the guide arrow points: none, room 1 to 16 of the map, or a hub character.
enum class ArrawTarget {
    none = 0,
    房间1 = 1,
    房间16 = 16,
    NPC_技能 = 17,  // the skill master: the hero stands at it, no arrow
    NPC_合成 = 18,  // the smith: the hero stands at it, no arrow
    NPC_箱子 = 19,
    NPC_转盘 = 20,
    NPC_天赋 = 21,
};
inline constexpr int kLastArrawTarget = 21;

struct TaskMsg {
    int taskID = 0;
    int taskLevel = 0;  // the hero's zero-based level that opens it
    TaskType taskType = TaskType::击杀怪物;
    int targetID = 0;
    int targetCount = 0;
    int curryCount = 0;  // progress: from the save, never from the table
    int taskDes = 52;    // LanguageKey of the task text
    std::string targetIcon;
    TaskAwardType awardType = TaskAwardType::金币;
    int awardID = 0;
    int awardCount = 0;
    ArrawTarget arrawTarget = ArrawTarget::房间1;

    bool Complete() const { return curryCount >= targetCount; }
};

template <class V>
void VisitFields(V& v, TaskMsg& t) {
    v("taskID", t.taskID);
    v("taskLevel", t.taskLevel);
    v("taskType", t.taskType);
    v("targetID", t.targetID);
    v("targetCount", t.targetCount);
    v("curryCount", t.curryCount);
    v("taskDes", t.taskDes);
    v("targetIcon", t.targetIcon);
    v("awardType", t.awardType);
    v("awardID", t.awardID);
    v("awardCount", t.awardCount);
    v("arrawTarget", t.arrawTarget);
}

struct TaskFile {
    std::vector<TaskMsg> tasks;
};

template <class V>
void VisitFields(V& v, TaskFile& f) {
    v("tasks", f.tasks);
}

}  // namespace kaltor
