#pragma once
// The one game scene: the canvas (with the fallen hero's banner), the game manager's object with the
// boot component, and the loading screen, plus the built-in screen templates the boot needs.

#include "game/exit_confirm.h"
#include "game/game_root.h"

#include "platform/engine.h"
#include "platform/services/device_services.h"

namespace kaltor {

// Registers "UI/PrivacyPanel", "UI/ExitConfirm", the fallen hero's banner and "UIPanel/GamePanel"
// (the main screen is an empty panel until it is built) unless the content already provides them.
void RegisterBuiltinScreens(platform::Scene& scene);

// Builds the scene and returns the boot component, which starts on the next frame.
GameRoot& BuildGameScene(platform::Engine& engine, platform::DeviceServices& services, BootHooks hooks);

}  // namespace kaltor
