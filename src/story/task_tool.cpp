#include "story/task_tool.h"

#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/scene/transform.h"

#include <cmath>

namespace kaltor {

void TaskTool::Awake() {
    if (!_instance) _instance = this;
}

void TaskTool::Start() {
    chain.Start();
}

void TaskTool::FindBar() {
    platform::GameObject* node = scene().Find(kTaskBarName);
    if (!node) return;
    TaskBar* shown = node->GetComponent<TaskBar>();
    if (!shown) shown = &node->AddComponent<TaskBar>();
    shown->Show(chain);
    bar = shown;
}

void TaskTool::LateUpdate() {
    // The main screen is pushed after the world is built; its bar is found once it is there.
    if (!bar) FindBar();
    platform::GameObject* arrow = arrawGo.get();
    if (!arrow) return;
    const platform::Vec3 at = arrow->transform().position();
    const bool shown = chain.ArrowShown(at);
    if (shown) {
        // Turned about the vertical only: the arrow lies flat by the hero's feet.
        platform::Vec3 to = *chain.ArrowTargetPoint() - at;
        to.y = 0;
        if (std::abs(to.x) + std::abs(to.z) > 1e-4f)
            arrow->transform().SetRotation(platform::LookRotation(to, platform::kIdentityRotation));
    }
    if (arrow->activeSelf() != shown) arrow->SetActive(shown);
}

void TaskTool::OnDestroy() {
    if (_instance == this) _instance = nullptr;
}

TaskChain* ActiveTaskChain() {
    return TaskTool::_instance ? &TaskTool::_instance->chain : nullptr;
}

std::string TaskStateJson() {
    const TaskChain* chain = ActiveTaskChain();
    return chain ? chain->StateJson() : R"({"id":-1})";
}

bool ClaimActiveTask() {
    TaskChain* chain = ActiveTaskChain();
    return chain && chain->Claim();
}

}  // namespace kaltor
