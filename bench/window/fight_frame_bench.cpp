// Frames per second of the windowed game in a crowded fight, drawn offscreen on whatever GL the
// machine has (Mesa's software renderer here and in CI): 200 monsters, 300 flying blades and 100
// pickups over the ground in front of the camera, under the game's own main screen (its content
// template, with the coins a fight brings in counting up every tenth frame). Every iteration is one
// shown frame: a logic frame, the draw, the swap and a wait for the driver to finish.
//
// "logicUsPerFrame" is the logic frame alone; in the main-screen-only scene nothing changes, so it
// is the screen's per-frame cost when nothing happens.
//
// scripts/measure-window.sh runs it at the default window size on two cores.

#include "backend/sdl/gl_renderer.h"
#include "backend/sdl/sdl_window.h"
#include "core/game_context.h"
#include "core/language_manager.h"
#include "core/ui_manager.h"
#include "game/game_components.h"
#include "progress/set_info.h"

#include "platform/engine.h"
#include "platform/prefs/memory_pref_store.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_world.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_mesh.h"
#include "platform/runtime.h"
#include "platform/templates/animator_controller_library.h"
#include "platform/templates/template_library.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_canvas.h"
#include "platform/ui/ui_system.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

namespace {

using platform::Color;
using platform::GameObject;
using platform::Vec2;
using platform::Vec3;

constexpr int kMonsters = 200, kBlades = 300, kPickups = 100;

struct WindowRig {
    std::unique_ptr<kaltor::sdl::SdlWindow> window;
    std::unique_ptr<kaltor::sdl::GlRenderer> renderer;
};

WindowRig* gRig = nullptr;

// The crowd: monsters as capsules, blades as thin boxes circling the hero, pickups as small spheres,
// all on a ground plane the camera looks down on.
class FightScene {
public:
    FightScene(bool world, bool screen, bool labels = false) {
        platform::RuntimeOptions runtime;
        runtime.content.base = KALTOR_SOURCE_CONTENT_DIR;
        systems_ = platform::InstallRuntimeSystems(engine_, std::move(runtime));
        Vec2 px = gRig->window->drawableSize();
        systems_.input->SetScreenSize(px);
        systems_.render->SetScreenSize(static_cast<int>(px.x), static_cast<int>(px.y));
        systems_.ui->SetTextMeasurer(gRig->renderer->MakeTextMeasurer());
        if (world) BuildWorld();
        if (labels) BuildLabels();
        if (screen) BuildMainScreen();
    }
    ~FightScene() {
        kaltor::UIManager::Reset();
        kaltor::LanguageManager::Reset();
        kaltor::SetInfo::Bind(nullptr);
        kaltor::GameContext::Bind(nullptr);
    }

    // One shown frame: things move, counters count, logic runs, the frame is drawn and shown.
    void Frame() {
        ++tick_;
        const bool world = !monsters_.empty();
        const float t = static_cast<float>(tick_) / 60.0f;
        for (size_t i = 0; i < blades_.size(); ++i) {
            float a = t * 3 + static_cast<float>(i) * 0.37f;
            float r = 1.5f + static_cast<float>(i % 10) * 0.6f;
            blades_[i]->SetPosition({std::cos(a) * r, 0.8f, 4 + std::sin(a) * r});
            blades_[i]->SetEulerAngles({0, -a * 57.3f, 0});
        }
        for (size_t i = 0; i < monsters_.size(); ++i) {
            Vec3 p = monsters_[i]->position();
            p.x += std::sin(t + static_cast<float>(i)) * 0.01f;
            monsters_[i]->SetPosition(p);
        }
        for (size_t i = 0; i < worldCounts_.size(); ++i)
            worldCounts_[i]->text = std::to_string((tick_ / 10 + static_cast<int>(i)) % 100);
        if (countdown_) countdown_->text = "Next Boss\r\n04:" + std::to_string(10 + (tick_ / 60) % 50);
        // The pickups of a fight arrive: a few coins every tenth frame.
        if (world && screen_ && tick_ % 10 == 0) kaltor::SetInfo::AddCoins(37);
        const auto logicStart = std::chrono::steady_clock::now();
        engine_.Frame();
        logicSeconds_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - logicStart).count();
        gRig->renderer->Draw(*systems_.ui, systems_.render->lastFrame());
        gRig->window->Present();
        gRig->renderer->Finish();
    }

    // Seconds spent in logic frames since the last ResetLogicTime.
    double logicSeconds() const { return logicSeconds_; }
    void ResetLogicTime() { logicSeconds_ = 0; }
    size_t itemsDrawn() const { return systems_.render->lastFrame().items.size(); }
    size_t uiItems() { return systems_.ui->CollectDrawList().size(); }

private:
    GameObject& Object(const std::string& name, const std::string& mesh, Color c, Vec3 at, Vec3 scale) {
        GameObject& o = engine_.scene().CreateObject(name);
        o.transform().SetPosition(at);
        o.transform().SetLocalScale(scale);
        o.AddComponent<platform::MeshRenderer>(mesh, platform::MakeMaterial(name, c));
        return o;
    }

    void BuildWorld() {
        GameObject& cam = engine_.scene().CreateObject("Main Camera");
        cam.SetTag("MainCamera");
        cam.transform().SetPosition({0, 16, -8});
        cam.transform().SetEulerAngles({52, 0, 0});
        cam.AddComponent<platform::Camera>();
        Object("Ground", "plane", {0.35f, 0.5f, 0.3f, 1}, {0, 0, 8}, {4, 1, 4});
        Object("Hero", "capsule", {0.9f, 0.85f, 0.7f, 1}, {0, 1, 4}, {1, 1, 1});
        // Monsters spread over the ground the camera sees, in loose ranks closing in on the hero.
        for (int i = 0; i < kMonsters; ++i) {
            float jitter = std::sin(static_cast<float>(i) * 12.9898f) * 0.4f;
            float x = -8.5f + static_cast<float>(i % 20) * 0.9f + jitter;
            float z = -1 + static_cast<float>(i / 20) * 2.0f - jitter;
            monsters_.push_back(&Object("Monster", "capsule",
                                        {0.5f + 0.02f * static_cast<float>(i % 20), 0.3f, 0.3f, 1}, {x, 1, z},
                                        {0.8f, 0.8f, 0.8f})
                                     .transform());
        }
        for (int i = 0; i < kBlades; ++i)
            blades_.push_back(
                &Object("Blade", "blade", {0.8f, 0.9f, 1.0f, 1}, {0, 0.8f, 4}, {0.1f, 0.05f, 0.9f})
                     .transform());
        for (int i = 0; i < kPickups; ++i) {
            float x = -7.5f + static_cast<float>(i % 10) * 1.6f;
            float z = -0.5f + static_cast<float>(i / 10) * 1.9f;
            Object("Pickup", "sphere", {1.0f, 0.8f, 0.2f, 1}, {x + 0.4f, 0.3f, z + 0.3f},
                   {0.35f, 0.35f, 0.35f});
        }
    }

    // What stands in the world over a fight: every pickup's icon and count, door prices, room
    // numbers and the boss countdown, as sprites and 3D texts.
    void BuildLabels() {
        for (int i = 0; i < kPickups; ++i) {
            float x = -7.5f + static_cast<float>(i % 10) * 1.6f;
            float z = -0.5f + static_cast<float>(i / 10) * 1.9f;
            GameObject& icon = engine_.scene().CreateObject("PickupIcon");
            icon.transform().SetPosition({x + 0.4f, 1.0f, z + 0.3f});
            icon.transform().SetLocalScale({0.6f, 0.6f, 0.6f});
            const char* sprites[] = {"UI/coin", "Icon/Gem", "Bag/icon_weapon_sword_3", "Bag/key_small"};
            auto& sprite = icon.AddComponent<platform::SpriteRenderer>(sprites[i % 4]);
            sprite.faceCamera = true;
            GameObject& count = engine_.scene().CreateObject("PickupCount");
            count.transform().SetPosition({x + 0.4f, 1.5f, z + 0.3f});
            auto& text = count.AddComponent<platform::TextMesh>("0");
            text.characterSize = 0.35f;
            text.faceCamera = true;
            worldCounts_.push_back(&text);
        }
        const char* doors[] = {"1.2K", "45.00%", "3.5M", "12.50%"};
        for (int i = 0; i < 4; ++i) {
            GameObject& door = engine_.scene().CreateObject("DoorPrice");
            door.transform().SetPosition({-6 + static_cast<float>(i) * 4, 2.5f, 17});
            auto& text = door.AddComponent<platform::TextMesh>(doors[i]);
            text.characterSize = 0.8f;
            text.color = {1, 0.85f, 0.3f, 1};
        }
        for (int i = 0; i < 3; ++i) {
            GameObject& room = engine_.scene().CreateObject("RoomNumber");
            room.transform().SetPosition({-5 + static_cast<float>(i) * 5, 0.05f, 12});
            room.transform().SetEulerAngles({90, 0, 0});  // lying on the floor
            room.AddComponent<platform::TextMesh>(std::to_string(i + 1)).characterSize = 2;
        }
        GameObject& boss = engine_.scene().CreateObject("BossCountdown");
        boss.transform().SetPosition({0, 4, 14});
        countdown_ = &boss.AddComponent<platform::TextMesh>("Next Boss\r\n04:59");
        countdown_->characterSize = 0.7f;
        countdown_->faceCamera = true;
    }

    // The game's main screen from its template, on a canvas of its own, with a fresh save.
    void BuildMainScreen() {
        kaltor::GameContext::Bind(&engine_);
        kaltor::SetInfo::Bind(prefs_.get());
        kaltor::UIManager::Reset();
        // The captions come from the text table, as at boot.
        kaltor::LanguageManager::Init(systems_.resources->LoadText("Data/Language").value_or(""),
                                      "Data/Language");
        kaltor::RegisterGameComponents(factory_);
        animators_.LoadFolder(*systems_.resources);
        templates_ = std::make_unique<platform::TemplateLibrary>(engine_.scene(), factory_, &animators_);
        templates_->LoadFolder(*systems_.resources);
        GameObject& canvas = engine_.scene().CreateObject("Canvas");
        canvas.AddComponent<platform::UiCanvas>();
        canvas.AddComponent<platform::RectTransform>().SetStretch();
        kaltor::UIManager::Instance().PushPanel(kaltor::UIPanelType::GamePanel);
        screen_ = true;
    }

    // Declared before the engine: the scene's templates and its save outlive it.
    std::unique_ptr<platform::PrefStore> prefs_ = platform::MakeMemoryPrefStore();
    platform::ComponentFactory factory_;
    platform::AnimatorControllerLibrary animators_;
    std::unique_ptr<platform::TemplateLibrary> templates_;
    platform::Engine engine_;
    platform::RuntimeSystems systems_;
    std::vector<platform::Transform*> monsters_, blades_;
    std::vector<platform::TextMesh*> worldCounts_;
    platform::TextMesh* countdown_ = nullptr;
    int tick_ = 0;
    bool screen_ = false;
    double logicSeconds_ = 0;
};

// CPU time of every thread of the process, the GL driver's included.
double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void RunFrames(benchmark::State& state, const char* name, bool world, bool screen, bool labels) {
    FightScene scene(world, screen, labels);
    scene.Frame();  // glyphs and icons are made on the first frame, not timed
    scene.ResetLogicTime();
    // KALTOR_BENCH_SCREENSHOT=DIR keeps a picture of each scene measured, to see what was timed.
    if (const char* dir = std::getenv("KALTOR_BENCH_SCREENSHOT")) {
        std::string error, file = std::string(dir) + "/" + name + ".png";
        if (!gRig->renderer->SaveScreenshot(file, error)) std::fprintf(stderr, "%s\n", error.c_str());
    }
    double cpuBefore = ProcessCpuSeconds();
    for (auto _ : state) scene.Frame();
    double cpu = ProcessCpuSeconds() - cpuBefore;
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    // The software rasteriser draws on worker threads; their work is the figure a busy machine
    // disturbs least (wall time there also holds the waits for a core).
    state.counters["cpuMsPerFrame"] =
        cpu * 1000 / static_cast<double>(std::max<int64_t>(state.iterations(), 1));
    state.counters["logicUsPerFrame"] =
        scene.logicSeconds() * 1e6 / static_cast<double>(std::max<int64_t>(state.iterations(), 1));
    state.counters["items3d"] = static_cast<double>(scene.itemsDrawn());
    state.counters["itemsUi"] = static_cast<double>(scene.uiItems());
    state.counters["sceneScale"] = gRig->renderer->sceneScale();
}

struct Scene {
    const char* benchmark;
    const char* picture;  // the file name under KALTOR_BENCH_SCREENSHOT
    bool world, screen, labels;
    double minSeconds;
};
// The last is what a frame costs before anything is in it: clearing, swapping and waiting for the
// driver.
constexpr Scene kScenes[] = {{"BM_FightWithFullMainScreen", "fight-with-main-screen", true, true, false, 3},
                             {"BM_FightWithLabelsAndMainScreen", "fight-with-labels", true, true, true, 3},
                             {"BM_FightOnly", "fight", true, false, false, 2},
                             {"BM_FullMainScreenOnly", "main-screen", false, true, false, 2},
                             {"BM_EmptyFrame", "empty", false, false, false, 1}};

}  // namespace

// The window is made once: every benchmark draws into it. Its size comes from
// KALTOR_BENCH_WINDOW=WxH, else the game's default window.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
    kaltor::sdl::WindowOptions options;
    options.offscreen = true;
    if (const char* size = std::getenv("KALTOR_BENCH_WINDOW"))
        std::sscanf(size, "%dx%d", &options.width, &options.height);
    std::string error;
    WindowRig rig;
    rig.window = kaltor::sdl::SdlWindow::Open(options, error);
    if (rig.window) rig.renderer = kaltor::sdl::GlRenderer::Create(*rig.window, error);
    if (!rig.renderer) {
        std::fprintf(stderr, "kaltor_window_bench: %s\n", error.c_str());
        return 1;
    }
    // KALTOR_BENCH_SCENE_SCALE=S draws the 3D world at S of the window's width and height instead
    // of the renderer's automatic choice.
    if (const char* scale = std::getenv("KALTOR_BENCH_SCENE_SCALE"))
        rig.renderer->SetSceneScale(std::strtof(scale, nullptr));
    gRig = &rig;
    // KALTOR_BENCH_FRAMES=N draws exactly N frames per scene instead of timing for a few seconds:
    // the difference of two runs under an instruction counter (valgrind, one run at a time) is then
    // the work of the extra frames, steady on a busy machine where times are not. It misses what
    // memory and slow instructions cost, so a change is confirmed in time too.
    const char* frames = std::getenv("KALTOR_BENCH_FRAMES");
    for (const Scene& scene : kScenes) {
        auto* b = benchmark::RegisterBenchmark(scene.benchmark, [&scene](benchmark::State& state) {
            RunFrames(state, scene.picture, scene.world, scene.screen, scene.labels);
        });
        b->Unit(benchmark::kMillisecond)->UseRealTime();
        if (frames)
            b->Iterations(std::max(1, std::atoi(frames)));
        else
            b->MinTime(scene.minSeconds);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    gRig = nullptr;
    return 0;
}
