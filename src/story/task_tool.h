#pragma once
// The scene's holder of the task chain: starts it when play starts, gives it to the task bar once the
// main screen holding the bar is there, and turns the guide arrow by the hero to the task's target
// every frame. The arrow is the object `arrawGo`, made by the wiring as a
// child of the hero; it shows only while TaskChain::ArrowShown says so.

#include "story/task_bar.h"
#include "story/task_chain.h"

#include "platform/scene/component.h"
#include "platform/scene/handle.h"

#include <string>

namespace kaltor {

class TaskTool : public platform::Component {
public:
    static inline TaskTool* _instance = nullptr;

    TaskChain chain;
    platform::ObjectRef arrawGo;
    platform::Ref<TaskBar> bar;

    // The opening story shows the first task when it ends.
    void SetTask(std::optional<TaskMsg> task) { chain.SetTask(std::move(task)); }

protected:
    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void FindBar();
};

// For the console and the built-in player: the scene's chain (null without one), its state as
// TaskChain::StateJson gives it ({"id":-1} without a chain), and its claim.
TaskChain* ActiveTaskChain();
std::string TaskStateJson();
bool ClaimActiveTask();

}  // namespace kaltor
