#pragma once
// A scene with a fresh save, a canvas, a hero and a game manager whose hooks write what they are
// asked into a journal, so a test sees every call the game manager makes into later parts.

#include <memory>
#include <string>
#include <vector>

#include "core/game_manager.h"
#include "platform/input/input_system.h"
#include "platform/services/device_services.h"
#include "platform/ui/ui_canvas.h"
#include "progress/set_info_fixture.h"
#include "support/scene_rig.h"

namespace kaltor::testing {

class RecordingVibration : public platform::VibrationService {
public:
    std::vector<int> buzzes;
    void Vibrate(int milliseconds) override { buzzes.push_back(milliseconds); }
    void SetEnabled(bool) override {}
    bool IsEnabled() const override { return true; }
};

// What the engine is given and what the hooks write into: a base of its own, made before the scene
// and gone after it, since the engine refers to them until it is gone.
struct GameManagerJournal {
    GameManagerJournal() {
        services_.mainThread = std::make_unique<platform::MainThreadQueue>();
        auto buzz = std::make_unique<RecordingVibration>();
        vibration = buzz.get();
        services_.vibration = std::move(buzz);
    }

    // Declared before the engine, which refers to them until it is gone.
    platform::DeviceServices services_;
    std::vector<std::string> journal;
    platform::Event<int> videoComplete;  // the ad service's rewarded-video-complete
    bool heroDead = false;
    RecordingVibration* vibration = nullptr;
};

class GameManagerTest : public SetInfoTest, public GameManagerJournal, public SceneRig {
protected:
    GameManagerTest() : SceneRig({.content = false, .services = &services_}) {
        engine.scene().CreateObject("Canvas").AddComponent<platform::UiCanvas>();
        hero = &AddHeroObject();
        AddGameManager();
        gm->hooks = Hooks();
        gm->player = hero;
    }

    GameManagerHooks Hooks() {
        GameManagerHooks h;
        // The text is copied into the returned hook, because the argument is gone by the time the
        // hook is called.
        auto note = [this](std::string what) { return [this, what] { journal.push_back(what); }; };
        h.isHeroDead = [this] { return heroDead; };
        h.heroLevelUp = note("hero level up");
        h.heroInvincible = note("hero invincible");
        h.heroInit = note("hero init");
        h.cameraToIdle = note("camera idle");
        h.cameraToPlay = note("camera play");
        h.activeJoystick = [this](bool on) { journal.push_back(on ? "joystick on" : "joystick off"); };
        h.pushRevivePanel = note("revive panel");
        h.showHomeCoinOffer = note("home coin offer");
        h.showComposeGuide = note("compose guide");
        // A space joins name and number, so event "lv_up_" with 3 is journalled as "lv_up_ 3".
        h.uploadEvent = [this](std::string_view event, int number) {
            journal.push_back(std::string(event) + " " + std::to_string(number));
        };
        // The scoped subscription goes back to the manager, so its lifetime decides how long the
        // listener stays.
        h.subscribeRewardVideoComplete = [this](std::function<void(int)> listener) {
            return videoComplete.AddScoped(std::move(listener));
        };
        return h;
    }

    platform::GameObject& Enemy(platform::Vec3 at, std::string_view tag = "Enemy") {
        return AddMonsterObject("Enemy" + std::to_string(++enemies_), at, tag);
    }

    void Press(std::string_view key) {
        systems.input->InjectKey(key, true);
        Frames(1);
        systems.input->InjectKey(key, false);
        Frames(1);
    }

    platform::GameObject* hero = nullptr;

private:
    int enemies_ = 0;
};

}  // namespace kaltor::testing
