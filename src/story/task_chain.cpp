/*
 * Runs one task at a time from saved progress to paid reward. Start connects the game's events to
 * Count, which raises the count, saves it and announces the change; SetTask installs a task,
 * decides whether the hero's level locks it and connects the kill counter only when the task needs
 * it. Claim pays, saves the next index and fetches the next task through SetTask again. The arrow
 * methods only read this state and work out a point in the world from it.
 */
#include "story/task_chain.h"

#include "core/game_manager.h"
#include "core/sound_manager.h"
#include "loot/drop_manager.h"
#include "progress/equipment_manager.h"
#include "progress/screen_events.h"
#include "progress/set_info.h"
#include "progress/talent_rules.h"
#include "story/npc_manager.h"
#include "story/npc_roster_state.h"
#include "story/tasks_manager.h"
#include "world/map_manager.h"
#include "world/room_model.h"

#include "platform/log.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"

#include <fmt/format.h>

#include <limits>

namespace kaltor {

namespace {

constexpr float kRoomArrival = 30.0f;
constexpr float kCharacterArrival = 5.0f;

// Only the two ends of the room range have names; a task for room 5 simply holds the value 5, so
// the check compares numbers.
bool IsRoomTarget(ArrawTarget target) {
    const int v = static_cast<int>(target);
    return v >= static_cast<int>(ArrawTarget::房间1) && v <= static_cast<int>(ArrawTarget::房间16);
}

// The hub characters are found by the kind they are, wherever the roster put them in the hub.
std::optional<NPCType> CharacterOf(ArrawTarget target) {
    switch (target) {
        case ArrawTarget::NPC_箱子:
            return NPCType::Box;
        case ArrawTarget::NPC_转盘:
            return NPCType::Gift;
        case ArrawTarget::NPC_天赋:
            return NPCType::Random_Skill;
        default:
            return std::nullopt;
    }
}

std::optional<platform::Vec3> HeroPoint() {
    const GameManager* game = GameManager::_instance;
    if (!game || !game->player) return std::nullopt;
    return game->player->transform().position();
}

}  // namespace

void TaskChain::Start() {
    listeners_.clear();
    // Each handler stays connected for the life of the chain and compares the type when the event
    // fires, so an event that doesn't match the active task, or comes while it is locked, counts
    // nothing. Kills and level-ups are missing from the list below because SetTask and
    // OnLevelChanged handle them.
    auto on = [this](TaskType type, platform::Event<>& event) {
        listeners_.push_back(event.AddScoped([this, type] {
            if (task_ && !needUnlock_ && task_->taskType == type) Count();
        }));
    };
    on(TaskType::升级技能, ScreenEvents::OnSkillUpdate);
    on(TaskType::升级装备, ScreenEvents::OnUpdateItem);
    on(TaskType::合成装备, ScreenEvents::OnComposed);
    on(TaskType::开启宝箱, ScreenEvents::OpenBoxEvent);
    on(TaskType::开启转盘, ScreenEvents::OnRollStarted);
    on(TaskType::抽取天赋, TalentRules::RandomEvent);
    if (GameManager* game = GameManager::_instance)
        listeners_.push_back(game->OnLevelChanged.AddScoped([this] { OnLevelChanged(); }));
    if (NPCManager::GetNpcStatus(NPCType::Skill_All))
        SetTask(TasksManager::GetTask());
    else
        SetTask(std::nullopt);
}

void TaskChain::SetTask(std::optional<TaskMsg> task) {
    task_ = std::move(task);
    // Whatever the new task is, the old one's kill counter must not go on counting into it.
    killCounter_.Disconnect();
    // Both levels are zero-based: a task with taskLevel 4 is locked for a hero at level 3 and
    // opens at 4, which the cover shows as "Lv.5".
    needUnlock_ = task_ && SetInfo::PlayerLevel() < task_->taskLevel;
    if (task_ && !needUnlock_) {
        if (task_->taskType == TaskType::击杀怪物 || task_->taskType == TaskType::击杀指定怪物)
            killCounter_ = DropManager::EnemyDieAction.AddScoped([this](int dropId) { OnKill(dropId); });
        else if (task_->taskType == TaskType::升级技能)
            if (GameManager* game = GameManager::_instance) game->SetNeedGuide_Skill(true);
    }
    // Raised for an empty task too, since that is how the bar learns to hide.
    OnChanged.Raise();
}

bool TaskChain::Claimable() const {
    return task_ && !needUnlock_ && task_->Complete();
}

std::string TaskChain::LevelCoverText() const {
    return needUnlock_ ? fmt::format("Lv.{}", task_->taskLevel + 1) : std::string();
}

// Needs an active task; the callers check for one. The count may run past the target, as Complete
// tests for at least the target, and it is saved before listeners hear of it.
void TaskChain::Count() {
    if (task_->curryCount == std::numeric_limits<int>::max())
        return;  // long done; never wraps to unclaimable
    ++task_->curryCount;
    SetInfo::TaskProgress.Set(task_->curryCount);
    OnChanged.Raise();
}

// For the any-monster type the drop id is ignored; for the other kill type it must equal targetID.
void TaskChain::OnKill(int dropId) {
    if (!task_ || needUnlock_) return;
    if (task_->taskType == TaskType::击杀指定怪物 && dropId != task_->targetID) return;
    if (task_->taskType != TaskType::击杀怪物 && task_->taskType != TaskType::击杀指定怪物) return;
    Count();
}

void TaskChain::OnLevelChanged() {
    if (!task_) return;
    if (needUnlock_) {
        // Fetching the task again goes through SetTask, which clears the lock and connects the
        // counter. The return below means the level-up that opens a task is not also counted
        // towards it.
        if (SetInfo::PlayerLevel() >= task_->taskLevel) SetTask(TasksManager::GetTask());
        return;
    }
    if (task_->taskType == TaskType::提升等级) Count();
}

// An item that can't be added is logged and nothing is returned to Claim, so the chain still moves
// on. A reward kind outside the three cases falls through to the error at the end.
void TaskChain::Pay(const TaskMsg& task) const {
    switch (task.awardType) {
        case TaskAwardType::金币:
            SetInfo::AddCoins(task.awardCount);
            return;
        case TaskAwardType::钻石:
            SetInfo::AddGems(task.awardCount);
            return;
        case TaskAwardType::装备:
            if (!EquipmentManager::AddItem(task.awardID, task.awardCount))
                platform::LogError(
                    "task {} could not give {} of item {}, so its reward is lost; check the task table "
                    "and content/Data/Equipment.json",
                    task.taskID, task.awardCount, task.awardID);
            return;
    }
    platform::LogError("task {} names the unknown reward kind {}; nothing was paid, fix the task table",
                       task.taskID, static_cast<int>(task.awardType));
}

bool TaskChain::Claim() {
    if (!Claimable()) return false;
    // A copy, because SetTask replaces task_ below while the paid task is still needed for the
    // payment and the event.
    const TaskMsg paid = *task_;
    // One transaction: a crash leaves the reward unpaid and the task open, or both done, so a kill
    // landing after a restart can never claim the same reward again.
    SetInfo::Together([&] {
        Pay(paid);
        // Claiming task 2 saves index 3 with progress 0, and GetTask below then looks up id 3; if
        // there is none, the chain is finished.
        SetInfo::TaskIndex.Set(paid.taskID + 1);
        SetInfo::TaskProgress.Set(0);
    });
    OnPaid.Raise(paid);
    SetTask(TasksManager::GetTask());
    if (SoundManager* sound = SoundManager::Instance()) sound->ClickButton();
    return true;
}

std::optional<platform::Vec3> TaskChain::ArrowTargetPoint() const {
    if (!task_ || needUnlock_ || task_->arrawTarget == ArrawTarget::none) return std::nullopt;
    const ArrawTarget target = task_->arrawTarget;
    if (IsRoomTarget(target)) {
        const MapManager* map = MapManager::Instance();
        const auto index = static_cast<std::size_t>(target);
        // The enum value is used directly as the index into rooms, so room 1 is rooms[1] and no
        // target leads to rooms[0].
        if (!map || index >= map->rooms.size() || !map->rooms[index]) return std::nullopt;
        return map->rooms[index]->transform().position();
    }
    // These two resolve to the hero's own position, so an arrow kept beside the hero stays within
    // the arrival distance and is hidden.
    if (target == ArrawTarget::NPC_技能 || target == ArrawTarget::NPC_合成) return HeroPoint();
    if (const std::optional<NPCType> kind = CharacterOf(target))
        for (const NpcPlace& place : UnlockedNpcPlaces())
            if (place.type == *kind) return place.position;
    return std::nullopt;
}

bool TaskChain::ArrowShown(const platform::Vec3& arrowAt) const {
    const std::optional<platform::Vec3> target = ArrowTargetPoint();
    // A target exists only with an active, unlocked task, so task_ can be dereferenced from here
    // on. The comparison below is strict: at exactly 30 from a room the arrow is already hidden.
    if (!target || task_->Complete()) return false;
    const float arrival = IsRoomTarget(task_->arrawTarget) ? kRoomArrival : kCharacterArrival;
    return platform::Distance(arrowAt, *target) > arrival;
}

std::string TaskChain::StateJson() const {
    if (!task_) return R"({"id":-1})";
    return fmt::format(R"({{"id":{},"type":{},"count":{},"target":{},"claimable":{},"locked":{}}})",
                       task_->taskID, static_cast<int>(task_->taskType), task_->curryCount,
                       task_->targetCount, Claimable(), needUnlock_);
}

}  // namespace kaltor
