/*
 * Builds a small playable scene in the fixture's constructor: device services, engine and runtime
 * systems, the bound context, a canvas, a hero and then the game manager. Tests change the public
 * state, call the manager or run frames, and read the results from the save, the scene and the
 * journal. The hooks capture the fixture itself, so they see changes to heroDead made after they
 * were set. The UI manager and the context are shared beyond one test, so construction and
 * destruction both clear them.
 */
#pragma once
// A headless engine with the runtime systems, a fresh save, and a game manager whose hooks write what
// they are asked into a journal, so a test sees every call the game manager makes into later parts.

#include <memory>
#include <string>
#include <vector>

#include "core/game_context.h"
#include "core/game_manager.h"
#include "core/physics_layers.h"
#include "core/ui_manager.h"
#include "platform/input/input_system.h"
#include "platform/physics/shape_colliders.h"
#include "platform/random/random_system.h"
#include "platform/runtime.h"
#include "platform/scene/game_object.h"
#include "platform/services/device_services.h"
#include "platform/ui/ui_canvas.h"
#include "progress/set_info_fixture.h"

namespace kaltor::testing {

class RecordingVibration : public platform::VibrationService {
public:
    std::vector<int> buzzes;
    void Vibrate(int milliseconds) override { buzzes.push_back(milliseconds); }
    void SetEnabled(bool) override {}
    bool IsEnabled() const override { return true; }
};

class GameManagerTest : public SetInfoTest {
protected:
    GameManagerTest() {
        services_.mainThread = std::make_unique<platform::MainThreadQueue>();
        auto buzz = std::make_unique<RecordingVibration>();
        // The raw pointer is taken before ownership moves to the services, and stays good as long
        // as services_ holds the object.
        vibration = buzz.get();
        services_.vibration = std::move(buzz);
        platform::RuntimeOptions options;
        options.services = &services_;
        systems = platform::InstallRuntimeSystems(engine, std::move(options));
        GameContext::Bind(&engine);
        UIManager::Reset();
        engine.scene().CreateObject("Canvas").AddComponent<platform::UiCanvas>();
        hero = &engine.scene().CreateObject("Player");
        hero->SetTag("Player");
        platform::GameObject& holder = engine.scene().CreateObject("GameManager");
        gm = &holder.AddComponent<GameManager>();
        // The hooks and the player are set before a frame has run, so they are in place when the
        // manager starts on the first one.
        gm->hooks = Hooks();
        gm->player = hero;
    }
    // A destructor's body runs before the members go, so the UI manager and the context release
    // the engine while it still exists.
    ~GameManagerTest() override {
        UIManager::Reset();
        GameContext::Bind(nullptr);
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

    // The count makes each name unique; the position is the monster's foot, as the body's centre
    // sits 1 above it.
    platform::GameObject& Enemy(platform::Vec3 at, std::string_view tag = "Enemy") {
        platform::GameObject& o = engine.scene().CreateObject("Enemy" + std::to_string(++enemies_));
        o.SetTag(tag);
        o.SetLayer(kEnemyLayer);
        o.transform().SetPosition(at);
        // The body a monster template gives it: the monster searches find monsters through physics.
        auto& body = o.AddComponent<platform::CapsuleCollider>();
        body.center = {0, 1, 0};
        body.radius = 0.5f;
        body.height = 2;
        return o;
    }

    void Frames(int n) { engine.RunFrames(n); }
    // One frame sees the key down and one sees it released, so a second press of the same key is a
    // new one.
    void Press(std::string_view key) {
        systems.input->InjectKey(key, true);
        Frames(1);
        systems.input->InjectKey(key, false);
        Frames(1);
    }
    platform::RandomSource& random() { return systems.random->source(); }

    // Declared before the engine, which refers to them until it is gone.
    platform::DeviceServices services_;
    std::vector<std::string> journal;
    platform::Event<int> videoComplete;  // the ad service's rewarded-video-complete
    bool heroDead = false;
    RecordingVibration* vibration = nullptr;

    platform::Engine engine;
    platform::RuntimeSystems systems;
    platform::GameObject* hero = nullptr;
    GameManager* gm = nullptr;

private:
    int enemies_ = 0;
};

}  // namespace kaltor::testing
