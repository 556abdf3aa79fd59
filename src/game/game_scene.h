#pragma once
// The one game scene: the canvas, the game manager's object with the boot component, and the
// loading screen, plus the built-in screen templates the boot needs.

#include "game/game_root.h"

#include "platform/engine.h"
#include "platform/services/device_services.h"

#include <functional>

namespace kaltor {

// Registers "UI/PrivacyPanel" and "UIPanel/GamePanel" (the main screen is an empty panel until it is
// built) unless the content already provides them.
void RegisterBuiltinScreens(platform::Scene& scene);

// The in-game confirm of the store's exit dialog: "UI/ExitConfirm" over everything, answering true
// for leave and false for stay, then gone.
void ShowExitConfirm(platform::Scene& scene, std::function<void(bool leave)> answer);

// Builds the scene and returns the boot component, which starts on the next frame.
GameRoot& BuildGameScene(platform::Engine& engine, platform::DeviceServices& services, BootHooks hooks);

}  // namespace kaltor
