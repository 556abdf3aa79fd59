#pragma once
// One run of the game's scene for a test: a headless engine with the runtime's systems, bound as the
// boot binds it, every component kind of the game known to the template loader, and short ways to
// load content/, add the objects most scenes start with and step frames. A suite's rig extends it
// with only what is its own; one that closes and reopens the game keeps a SceneRig per run.

#include "core/game_context.h"
#include "core/game_manager.h"
#include "core/game_object_pool.h"
#include "core/hero_target.h"
#include "core/physics_layers.h"
#include "core/ui_manager.h"
#include "game/game_components.h"
#include "support/content_files.h"

#include "backend/headless/recording_audio_backend.h"
#include "platform/audio/audio_clip.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/shape_colliders.h"
#include "platform/random/random_system.h"
#include "platform/resources/resource_registry.h"
#include "platform/runtime.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/templates/animator_controller_library.h"
#include "platform/templates/component_factory.h"
#include "platform/templates/template_library.h"
#include "platform/time/wall_clock.h"

#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kaltor::testing {

struct SceneOptions {
    // content/ as the resources' folder. Off, nothing can be loaded by name, as in a rig that only
    // builds its own objects.
    bool content = true;
    std::filesystem::path overrides = {};  // files here win over content/'s
    int seed = 0;
    platform::DeviceServices* services = nullptr;  // they must outlive the rig
    bool recordAudio = false;                      // off: silent; on: SceneRig::audio keeps every call
    // The wall clock: the engine's own unless one of these is set. `manualClockAt` starts a clock
    // the test moves by hand (SceneRig::clock); `gameClockAt` one that follows game time from there.
    std::optional<platform::DateTime> manualClockAt = std::nullopt;
    std::optional<platform::DateTime> gameClockAt = std::nullopt;
};

class SceneRig {
public:
    explicit SceneRig(SceneOptions options = {}) {
        if (options.manualClockAt) {
            auto manual = std::make_unique<platform::ManualWallClock>(*options.manualClockAt);
            clock = manual.get();
            engine.SetWallClock(std::move(manual));
        } else if (options.gameClockAt) {
            engine.SetWallClock(
                std::make_unique<platform::GameFollowingWallClock>(*options.gameClockAt, engine.time()));
        }
        platform::RuntimeOptions runtime;
        if (options.content) runtime.content.base = KALTOR_SOURCE_CONTENT_DIR;
        runtime.content.overrides = std::move(options.overrides);
        runtime.seed = options.seed;
        runtime.services = options.services;
        if (options.recordAudio) {
            auto recording = std::make_unique<platform::RecordingAudioBackend>();
            audio = recording.get();
            runtime.audio = std::move(recording);
        }
        systems = platform::InstallRuntimeSystems(engine, std::move(runtime));
        // As the play world names it: the blades make their masks from the name.
        systems.physics->SetLayerName(kEnemyLayer, kEnemyLayerName);
        GameContext::Bind(&engine);
        UIManager::Reset();
        RegisterGameComponents(factory);
        templates = std::make_unique<platform::TemplateLibrary>(engine.scene(), factory, &animators);
    }
    // The panels and the context point into this scene; neither may outlive it.
    virtual ~SceneRig() {
        UIManager::Reset();
        GameContext::Bind(nullptr);
    }
    SceneRig(const SceneRig&) = delete;
    SceneRig& operator=(const SceneRig&) = delete;

    // Templates given as texts; loaded together, so they may include each other.
    platform::ContentLoadReport LoadTemplates(const std::vector<platform::TemplateSource>& sources) {
        return templates->LoadTexts(sources);
    }
    // Every animator controller of content/, for the templates loaded after it to name.
    platform::ContentLoadReport LoadContentAnimators() { return animators.LoadFolder(*systems.resources); }
    // Every template of content/, as the boot loads them.
    platform::ContentLoadReport LoadContentTemplates() { return templates->LoadFolder(*systems.resources); }
    // The window synthesises the game's sounds; a headless run has only the clips a test gives it.
    void AddClip(std::string name, float seconds) {
        systems.resources->RegisterClip(platform::MakeAudioClip(std::move(name), seconds));
    }

    // Tagged "Player", the tag the game's parts find the hero by.
    platform::GameObject& AddHeroObject(const std::string& name = "Player", const platform::Vec3& at = {}) {
        platform::GameObject& hero = engine.scene().CreateObject(name);
        hero.SetTag(kPlayerTag);
        hero.transform().SetPosition(at);
        return hero;
    }
    // On the monsters' layer with the solid body a monster template gives: the monster searches
    // find it through physics, and blade triggers report only against colliders that are no triggers.
    platform::GameObject& AddMonsterObject(const std::string& name, const platform::Vec3& at,
                                           std::string_view tag = "Enemy") {
        platform::GameObject& o = engine.scene().CreateObject(name);
        o.SetTag(tag);
        o.SetLayer(kEnemyLayer);
        o.transform().SetPosition(at);
        auto& body = o.AddComponent<platform::CapsuleCollider>();
        body.center = {0, 1, 0};
        body.radius = 0.5f;
        body.height = 2;
        return o;
    }
    GameObjectPool& AddPool() {
        pool = &engine.scene().CreateObject("GameObjectPool").AddComponent<GameObjectPool>();
        return *pool;
    }
    GameManager& AddGameManager() {
        gm = &engine.scene().CreateObject("GameManager").AddComponent<GameManager>();
        return *gm;
    }

    void Frames(int n = 1) { engine.RunFrames(n); }
    // Game seconds: none pass while the game is paused.
    void Seconds(double s) { engine.RunSeconds(s); }
    // Frames until `done` holds, at most `limit` game seconds of them; whether it came.
    template <class F>
    bool RunUntil(F done, double limit) {
        for (double t = 0; t < limit; t += 1.0 / 60) {
            if (done()) return true;
            engine.Frame();
        }
        return done();
    }
    platform::RandomSource& random() { return systems.random->source(); }

    static bool Finite(const platform::Vec3& v) {
        return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
    }
    static bool Finite(const platform::Quat& q) {
        return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
    }

    // Used while loading only, but kept so that a test can load more of its own.
    platform::ComponentFactory factory;
    platform::AnimatorControllerLibrary animators;
    platform::Engine engine;
    platform::RuntimeSystems systems;
    std::unique_ptr<platform::TemplateLibrary> templates;
    platform::ManualWallClock* clock = nullptr;        // with SceneOptions::manualClockAt
    platform::RecordingAudioBackend* audio = nullptr;  // with SceneOptions::recordAudio
    GameObjectPool* pool = nullptr;                    // once AddPool made it
    GameManager* gm = nullptr;                         // once AddGameManager made it
};

}  // namespace kaltor::testing
