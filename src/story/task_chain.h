#pragma once
// The task chain at play: the active task, what counts towards it, the claim that pays it and moves
// on, and where the guide arrow points. The widget on the main screen and the arrow by the hero only
// show what this holds; the built-in player and the console read it too.
//
// Progress is written on every counted event, and a claim pays and moves on in one store
// transaction, so a restart finds the same task with the same count, and a reward is paid once.

#include "story/task_msg.h"

#include "platform/event.h"
#include "platform/math.h"

#include <optional>
#include <string>

namespace kaltor {

class TaskChain {
public:
    TaskChain() = default;
    TaskChain(const TaskChain&) = delete;
    TaskChain& operator=(const TaskChain&) = delete;

    // Listens to the counted events; shows the saved task once the skill master is unlocked (before
    // that the opening story calls SetTask when it ends).
    void Start();

    // Shows `task` (none: the chain is finished). A task above the hero's level waits, counting
    // nothing, until a level-up reaches it.
    void SetTask(std::optional<TaskMsg> task);

    // Pays the reward and moves to the next task; false (nothing changes) while the task is
    // incomplete, level-locked or absent.
    bool Claim();

    const std::optional<TaskMsg>& task() const { return task_; }
    bool needUnlock() const { return needUnlock_; }
    bool Claimable() const;
    // The level cover's text while level-locked ("Lv." and the level the player sees, one-based);
    // empty otherwise.
    std::string LevelCoverText() const;
    // Whether monster deaths reach the counter now.
    bool CountsKills() const { return killCounter_.connected(); }

    // The world point the arrow turns to; none without a task, while level-locked, for ArrawTarget
    // none, or when the target (a room of the map, a hub character by its kind) is not in the world.
    std::optional<platform::Vec3> ArrowTargetPoint() const;
    // Whether an arrow at `arrowAt` shows: a target exists, it is farther than the arrival distance
    // (30 for a room, 5 for a character) and the task is not yet complete.
    bool ArrowShown(const platform::Vec3& arrowAt) const;

    // {"id":2,"type":3,"count":0,"target":1,"claimable":false,"locked":false} or {"id":-1} when
    // no task is shown.
    std::string StateJson() const;

    // Raised after every change of what the widget shows.
    platform::Event<> OnChanged;
    // Raised after a claim has paid, with the task that paid (for the reward's flight).
    platform::Event<const TaskMsg&> OnPaid;

private:
    void Count();
    void OnKill(int dropId);
    void OnLevelChanged();
    void ListenTo(bool counts, TaskType type);
    void Pay(const TaskMsg& task) const;

    std::optional<TaskMsg> task_;
    bool needUnlock_ = false;
    platform::Connection killCounter_;
    std::vector<platform::Connection> listeners_;
};

}  // namespace kaltor
