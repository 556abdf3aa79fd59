#include "game/game_scene.h"

#include "combat/camera_follow.h"
#include "combat/joystick.h"
#include "core/base_panel.h"
#include "core/game_manager.h"
#include "core/game_object_pool.h"
#include "core/sound_manager.h"
#include "core/ui_manager.h"
#include "game/consent_dialog.h"
#include "game/defeat_banner.h"
#include "game/device_service_link.h"
#include "game/exit_confirm.h"
#include "game/loading_screen.h"
#include "game/play_world.h"
#include "game/screen_parts.h"
#include "game/world_overlay_layer.h"
#include "loot/chest_manager.h"
#include "loot/drop_item.h"
#include "loot/drop_item_placing.h"
#include "screens/game_panel.h"
#include "screens/skill_msg_ui.h"
#include "world/room_hooks.h"

#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_canvas.h"

namespace kaltor {

void RegisterBuiltinScreens(platform::Scene& scene) {
    if (!scene.HasTemplate("UI/ExitConfirm")) scene.RegisterTemplate("UI/ExitConfirm", BuildExitConfirm);
    if (!scene.HasTemplate("UI/PrivacyPanel")) scene.RegisterTemplate("UI/PrivacyPanel", BuildConsentDialog);
    if (!scene.HasTemplate(kDefeatBannerTemplate))
        scene.RegisterTemplate(kDefeatBannerTemplate, BuildDefeatBanner);
    if (!scene.HasTemplate("UIPanel/GamePanel"))
        scene.RegisterTemplate("UIPanel/GamePanel", [](platform::GameObject& root) {
            root.AddComponent<platform::RectTransform>().SetStretch();
            root.AddComponent<GamePanel>();
        });
}

namespace {

constexpr std::string_view kBarManagerTemplate = "UI/Bars/BarManager";
constexpr std::string_view kToastTemplate = "UI/SkillMsgUI";

// The message line lives for the whole game; the doors and pickups speak through it.
void AddToast(platform::Scene& scene, platform::GameObject& canvas) {
    if (!scene.HasTemplate(kToastTemplate)) return;
    scene.Instantiate(kToastTemplate, &canvas.transform());
    roomHooks().showToast = &SkillMsgUI::ShowSkill;
    roomHooks().showCoin = &SkillMsgUI::ShowCoin;
    DropItem::hooks.showToast = &SkillMsgUI::ShowSkill;
}

// The components the rest of the game reaches through their `_instance`: the game manager on its
// object, the pool and the sound at the scene's root, the overhead bars over the world and under
// every panel.
void AddSceneManagers(platform::Scene& scene, platform::GameObject& canvas, platform::GameObject& manager,
                      bool developerMode) {
    GameManager& game = manager.AddComponent<GameManager>();
    game.isGM = developerMode;
    game.hooks.activeJoystick = &Joystick::ActiveJoystick;
    game.hooks.cameraToIdle = [] {
        if (CameraFllow* camera = CameraFllow::_instance) camera->ToIdle();
    };
    game.hooks.cameraToPlay = [] {
        if (CameraFllow* camera = CameraFllow::_instance) camera->ToPlay();
    };
    scene.CreateObject("GameObjectPool").AddComponent<GameObjectPool>();
    scene.CreateObject("SoundManager").AddComponent<SoundManager>();
    scene.CreateObject("ChestManager").AddComponent<ChestManager>();
    ChestManager::hooks.openChestScreen = [] { UIManager::Instance().PushPanel(UIPanelType::ChestPanel); };
    ConnectDropRulesToLoot();
    if (scene.HasTemplate(kBarManagerTemplate))
        if (platform::GameObject* bars = scene.Instantiate(kBarManagerTemplate, &canvas.transform()))
            bars->AddComponent<WorldOverlayLayer>();
    AddToast(scene, canvas);
}

std::string VersionLine(platform::DeviceServices& services, bool developerMode) {
    std::string version = services.system ? services.system->AppVersion() : "";
    return developerMode ? version + " GM" : version;
}

}  // namespace

GameRoot& BuildGameScene(platform::Engine& engine, platform::DeviceServices& services, BootHooks hooks) {
    platform::Scene& scene = engine.scene();
    RegisterBuiltinScreens(scene);
    platform::GameObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<platform::UiCanvas>();
    canvas.AddComponent<platform::RectTransform>().SetStretch();
    canvas.AddComponent<DefeatBanner>();
    platform::GameObject& manager = screen::Node(canvas, "GameManager", {.stretch = true});
    AddSceneManagers(scene, canvas, manager, hooks.developerMode);
    if (GameManager* game = manager.GetComponent<GameManager>()) LinkDeviceServices(*game, services, hooks);
    AddPlayWorld(scene);
    // Its texts (the caption, the version line, the login error) are the loading screen's own, so the
    // boot is handed neither label.
    const LoadingScreen loading = BuildLoadingScreen(canvas, VersionLine(services, hooks.developerMode));

    GameRoot* root = nullptr;
    scene.Build("GameRoot", [&](platform::GameObject& o) {
        o.transform().SetParent(&manager.transform(), false);
        root = &o.AddComponent<GameRoot>(services, std::move(hooks));
        root->loading = loading.root;
        root->bar = loading.bar;
        root->closeBtn = loading.retry;
        // On the canvas, the dialog comes after the bars and so draws over them.
        root->consentParent = &canvas;
    });
    return *root;
}

}  // namespace kaltor
