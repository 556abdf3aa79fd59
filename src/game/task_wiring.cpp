#include "game/task_wiring.h"

#include "story/task_tool.h"
#include "story/tasks_manager.h"

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/render/mesh_renderer.h"
#include "platform/resources/resource_registry.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/scene/transform.h"

#include <memory>
#include <optional>
#include <string>

namespace kaltor {

namespace {

void LoadTaskTable(platform::Engine& engine) {
    auto* resources = engine.system<platform::ResourceRegistry>();
    std::optional<std::string> text = resources ? resources->LoadText(kTaskTablePath) : std::nullopt;
    if (!text) {
        TasksManager::LoadTasks("", kTaskTablePath);  // an empty chain, not a stale one
        platform::LogError(
            "The task table \"{}\" could not be read, so no task is shown; check the content folder",
            kTaskTablePath);
        return;
    }
    TasksManager::LoadTasks(*text, kTaskTablePath);
}

// A flat golden pointer ahead of the hero's feet, far enough out that his body never hides it from
// the camera above and behind him: a shaft along its forward axis and a diamond for its head.
platform::GameObject& MakeArrow(platform::Scene& scene, platform::GameObject& hero) {
    platform::GameObject& arrow = scene.CreateObject("ArrawGo");
    arrow.transform().SetParent(&hero.transform(), false);
    arrow.transform().SetLocalPosition(platform::Vec3(0, 0.12f, 0));
    auto material = std::make_shared<platform::Material>("TaskArrow", platform::Color{1.0f, 0.82f, 0.25f, 1});
    struct Piece {
        const char* name;
        platform::Vec3 at, scale;
        float yaw;
    };
    const Piece pieces[] = {
        {"Shaft", {0, 0, 2.4f}, {0.3f, 0.08f, 1.4f}, 0},
        {"Head", {0, 0, 3.2f}, {0.75f, 0.08f, 0.75f}, 45},
    };
    for (const Piece& p : pieces) {
        platform::GameObject& piece = scene.CreateObject(p.name);
        piece.transform().SetParent(&arrow.transform(), false);
        piece.transform().SetLocalPosition(p.at);
        piece.transform().SetLocalRotation(platform::YawRotation(p.yaw));
        piece.transform().SetLocalScale(p.scale);
        piece.AddComponent<platform::MeshRenderer>("task_arrow_cube", material);
    }
    arrow.SetActive(false);
    return arrow;
}

}  // namespace

TaskTool* AddTaskChain(platform::Scene& scene, platform::GameObject* hero) {
    LoadTaskTable(scene.engine());
    platform::GameObject& holder = scene.CreateObject("TaskTool");
    TaskTool& tool = holder.AddComponent<TaskTool>();
    if (hero) tool.arrawGo = &MakeArrow(scene, *hero);
    return &tool;
}

}  // namespace kaltor
