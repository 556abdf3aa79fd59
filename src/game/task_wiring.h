#pragma once
// The task chain in the play world: its table read from the content, its holder, and the guide arrow
// by the hero's feet.

namespace platform {
class GameObject;
class Scene;
}  // namespace platform

namespace kaltor {

class TaskTool;

inline constexpr const char* kTaskTablePath = "Data/Tasks";

// Loads the task table and makes the chain's holder; with a hero, the arrow too. A missing table is
// reported and leaves the chain empty (no task is shown), never the world unbuilt.
TaskTool* AddTaskChain(platform::Scene& scene, platform::GameObject* hero);

}  // namespace kaltor
