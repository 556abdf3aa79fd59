/*
 * Builds a small scene for dialogue tests and gives them input helpers that play the frames the
 * input needs. The constructor loads the box's template, places the hero, the character and the
 * camera, subscribes to the stick's event and only then adds the box, so whatever the box tells
 * the stick is recorded. Tests then open dialogues through box and read the effect from gm,
 * stickShown and RootShown.
 */
#pragma once
// The dialogue box on a canvas of the game's scene, as the wiring makes it: the game manager, a hero,
// a character to speak for, a camera looking at both, and the stick's shown/hidden state as the
// box last set it.

#include "core/game_manager.h"
#include "game/dialog_wiring.h"
#include "story/dialog_box.h"
#include "story/tasks_manager.h"

#include "combat/joystick.h"
#include "support/fresh_save.h"
#include "support/scene_rig.h"

#include "platform/render/camera.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_canvas.h"
#include "platform/ui/ui_system.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace kaltor::testing {

// The last field is isplayer: false speaks for the character the dialogue is anchored to, true for
// the hero.
inline DialogMsg NpcLine(std::string msg, std::string icon = "Blacksmith", std::string name = "Smith") {
    return DialogMsg{std::move(name), std::move(icon), std::move(msg), false};
}
inline DialogMsg HeroLine(std::string msg, std::string icon = "Hero") {
    return DialogMsg{"", std::move(icon), std::move(msg), true};
}

// A base listed before SceneRig, so the fresh save is in place before the scene is built and
// outlives it.
struct DialogSave {
    FreshSave save;
};

class DialogBoxRig : public DialogSave, public SceneRig {
public:
    explicit DialogBoxRig(SceneOptions options = {}) : SceneRig(std::move(options)) {
        EXPECT_TRUE(LoadTemplates({ContentTemplate("UI/DialogBox")}).ok());
        platform::Scene& scene = engine.scene();
        platform::GameObject& canvas = scene.CreateObject("Canvas");
        canvas.AddComponent<platform::UiCanvas>();
        canvas.AddComponent<platform::RectTransform>().SetStretch();
        gm = &AddGameManager();
        hero = &AddHeroObject("Player", {0, 0, 0});
        gm->player = hero;
        npc = &scene.CreateObject("Smith");
        // Away from the hero at the origin, so the two project to different heights on the canvas
        // and a test can tell whose head the bubble is above.
        npc->transform().SetPosition({2, 0, 4});
        platform::GameObject& eye = scene.CreateObject("Main Camera");
        eye.SetTag(platform::kMainCameraTag);
        eye.AddComponent<platform::Camera>().fieldOfView = 50;
        const platform::Vec3 offset(0, 17, -12.5f);
        eye.transform().SetPosition(offset);
        // Looking along -offset points the camera at the origin, where the hero stands.
        eye.transform().SetRotation(platform::LookRotation(-offset, platform::kIdentityRotation));
        stick = Joystick::OnJoystickHide.AddScoped([this](bool shown) { stickShown = shown; });
        box = AddDialogBox(scene);
        Frames(1);
    }
    ~DialogBoxRig() override { TasksManager::Reset(); }

    platform::UiSystem& ui() { return *systems.ui; }
    bool Loading() const { return gm->mStatus == GameManager::GameStatus::loading; }
    bool Playing() const { return gm->mStatus == GameManager::GameStatus::playing; }
    // A tap on the world, away from the bubble.
    platform::UiClickResult Tap() {
        platform::UiClickResult r = ui().TapCanvasPoint({360, 60});
        Frames(1);
        return r;
    }
    // Press and release get a frame each, so the game sees the key go down and come up again.
    void Key(const char* name) {
        systems.input->InjectKey(name, true);
        Frames(1);
        systems.input->InjectKey(name, false);
        Frames(1);
    }
    void Back() {
        systems.input->InjectBack();
        Frames(1);
    }
    bool RootShown() const { return box->rect_Root && box->rect_Root->gameObject().activeInHierarchy(); }

    GameManager* gm = nullptr;
    platform::GameObject* hero = nullptr;
    platform::GameObject* npc = nullptr;
    DialogBox* box = nullptr;
    std::optional<bool> stickShown;  // none: the box never touched the stick
    // Declared after stickShown, so the handler is disconnected before the field it writes to is
    // gone.
    platform::Connection stick;
};

}  // namespace kaltor::testing
