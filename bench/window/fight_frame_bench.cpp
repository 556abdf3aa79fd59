// Frames per second of the windowed game in a crowded fight, drawn offscreen on whatever GL the
// machine has (Mesa's software renderer here and in CI): 200 monsters, 300 flying blades and 100
// pickups over the ground in front of the camera, under a main screen as full as the game's gets
// (about 40 images and 25 texts: counters, bars, skill dials, menu buttons). Every iteration is one
// shown frame: a logic frame, the draw, the swap and a wait for the driver to finish.
//
// scripts/measure-window.sh runs it at the default window size on two cores.

#include "backend/sdl/gl_renderer.h"
#include "backend/sdl/sdl_window.h"

#include "platform/engine.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_world.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_mesh.h"
#include "platform/runtime.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_canvas.h"
#include "platform/ui/ui_system.h"

#include <benchmark/benchmark.h>

#include <algorithm>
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
        systems_ = platform::InstallRuntimeSystems(engine_, {});
        Vec2 px = gRig->window->drawableSize();
        systems_.input->SetScreenSize(px);
        systems_.render->SetScreenSize(static_cast<int>(px.x), static_cast<int>(px.y));
        systems_.ui->SetTextMeasurer(gRig->renderer->MakeTextMeasurer());
        if (world) BuildWorld();
        if (labels) BuildLabels();
        if (screen) BuildMainScreen();
    }

    // One shown frame: things move, counters count, logic runs, the frame is drawn and shown.
    void Frame() {
        ++tick_;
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
        for (size_t i = 0; i < counters_.size(); ++i)
            counters_[i]->text = std::to_string(1234567 + tick_ * static_cast<int>(i + 1));
        for (size_t i = 0; i < dials_.size(); ++i)
            dials_[i]->SetFillAmount(std::fmod(t * 0.3f + static_cast<float>(i) * 0.25f, 1.0f));
        engine_.Frame();
        gRig->renderer->Draw(*systems_.ui, systems_.render->lastFrame());
        gRig->window->Present();
        gRig->renderer->Finish();
    }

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

    GameObject& Node(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size) {
        GameObject& o = engine_.scene().CreateObject(name, &parent.transform());
        auto& rt = o.AddComponent<platform::RectTransform>();
        rt.anchorMin = rt.anchorMax = anchor;
        rt.anchoredPosition = pos;
        rt.sizeDelta = size;
        return o;
    }
    platform::Image& Picture(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size,
                             Color c, std::string sprite = {}) {
        auto& image = Node(parent, name, anchor, pos, size).AddComponent<platform::Image>(c);
        image.sprite = std::move(sprite);
        return image;
    }
    platform::Text& Label(GameObject& parent, const std::string& text, Vec2 anchor, Vec2 pos, Vec2 size,
                          float fontSize) {
        auto& t = Node(parent, "text", anchor, pos, size).AddComponent<platform::Text>(text);
        t.fontSize = fontSize;
        t.color = {1, 1, 1, 1};
        t.alignment = platform::TextAlignment::MiddleCenter;
        t.raycastTarget = false;
        return t;
    }

    void BuildMainScreen() {
        GameObject& canvas = engine_.scene().CreateObject("Canvas");
        canvas.AddComponent<platform::UiCanvas>();
        canvas.AddComponent<platform::RectTransform>().SetStretch();
        const Color panel{0.1f, 0.12f, 0.16f, 0.85f}, bar{0.2f, 0.22f, 0.28f, 1},
            gold{0.95f, 0.78f, 0.35f, 1};
        const Vec2 top{0.5f, 1}, bottom{0.5f, 0}, left{0, 0.5f}, right{1, 0.5f};
        // Top bar: portrait, level, experience, coins, gems, settings.
        Picture(canvas, "topBar", top, {0, -60}, {720, 120}, panel);
        Picture(canvas, "portrait", top, {-300, -60}, {96, 96}, {1, 1, 1, 1}, "Bag/icon_pet_fox_3");
        Label(canvas, "Lv.27", top, {-300, -125}, {120, 36}, 26);
        Picture(canvas, "expFrame", top, {-90, -40}, {300, 24}, bar);
        Picture(canvas, "expFill", top, {-90, -40}, {300, 24}, gold).SetFillAmount(0.62f);
        counters_.push_back(&Label(canvas, "0", top, {-90, -80}, {300, 30}, 24));
        Picture(canvas, "coinIcon", top, {110, -40}, {44, 44}, {1, 1, 1, 1}, "UI/coin");
        counters_.push_back(&Label(canvas, "0", top, {200, -40}, {130, 40}, 28));
        Picture(canvas, "gemIcon", top, {110, -90}, {44, 44}, {1, 1, 1, 1}, "UI/gem");
        counters_.push_back(&Label(canvas, "0", top, {200, -90}, {130, 40}, 28));
        Picture(canvas, "settings", top, {320, -60}, {70, 70}, {0.3f, 0.3f, 0.35f, 1})
            .gameObject()
            .AddComponent<platform::Button>();
        // Hero and boss bars.
        Picture(canvas, "bossFrame", top, {0, -160}, {560, 30}, bar);
        Picture(canvas, "bossFill", top, {0, -160}, {560, 30}, {0.85f, 0.2f, 0.2f, 1}).SetFillAmount(0.4f);
        Label(canvas, "Stone Warden  Lv.30", top, {0, -195}, {560, 32}, 24);
        Picture(canvas, "hpFrame", {0.5f, 0.5f}, {0, 120}, {140, 16}, bar);
        Picture(canvas, "hpFill", {0.5f, 0.5f}, {0, 120}, {140, 16}, {0.3f, 0.85f, 0.35f, 1})
            .SetFillAmount(0.8f);
        // Task widget.
        Picture(canvas, "taskCard", left, {150, 260}, {280, 120}, panel);
        Picture(canvas, "taskRing", left, {60, 260}, {80, 80}, gold, "Skill/List/star_ring");
        Picture(canvas, "taskTarget", left, {60, 260}, {56, 56}, {1, 1, 1, 1}, "Enemy/icon/Orc");
        Label(canvas, "Defeat the orcs of the eastern ruins", left, {185, 280}, {190, 60}, 20);
        counters_.push_back(&Label(canvas, "0/50", left, {185, 230}, {190, 30}, 22));
        Picture(canvas, "awardIcon", left, {260, 230}, {36, 36}, {1, 1, 1, 1}, "UI/gem");
        // Quest shortcuts down the left side, with red dots.
        const char* quests[] = {"Bag/icon_weapon_sword_4", "Bag/icon_clothes_2", "Bag/icon_ring_5",
                                "Bag/material_iron_1", "Bag/key_small"};
        for (int i = 0; i < 5; ++i) {
            float y = 100 - static_cast<float>(i) * 100;
            Picture(canvas, "quest", left, {60, y}, {90, 90}, {1, 1, 1, 1}, quests[i])
                .gameObject()
                .AddComponent<platform::Button>();
            Label(canvas, "Event", left, {60, y - 52}, {100, 26}, 20);
            if (i % 2 == 0) Picture(canvas, "point", left, {95, y + 35}, {20, 20}, {0.95f, 0.2f, 0.2f, 1});
        }
        // Skill dials down the right side: icon, cooldown sweep, level.
        const char* skills[] = {"Skill/List/fireball", "Skill/List/frost_nova", "Skill/List/thunder",
                                "Skill/List/heal"};
        for (int i = 0; i < 4; ++i) {
            float y = 100 - static_cast<float>(i) * 120;
            Picture(canvas, "skill", right, {-70, y}, {100, 100}, {1, 1, 1, 1}, skills[i])
                .gameObject()
                .AddComponent<platform::Button>();
            auto& dial = Picture(canvas, "cooldown", right, {-70, y}, {100, 100}, {0, 0, 0, 0.55f});
            dial.fill.method = platform::ImageFillMethod::Radial360;
            dial.fill.origin = platform::ImageFillOrigin::Top;
            dials_.push_back(&dial);
            Label(canvas, "Lv." + std::to_string(3 + i), right, {-70, y - 62}, {100, 26}, 20);
        }
        // Joystick.
        Picture(canvas, "joystickBase", bottom, {-200, 330}, {200, 200}, {1, 1, 1, 0.25f});
        Picture(canvas, "joystickKnob", bottom, {-180, 350}, {90, 90}, {1, 1, 1, 0.6f});
        // Floating numbers of the fight.
        for (int i = 0; i < 6; ++i)
            counters_.push_back(&Label(
                canvas, "0", {0.5f, 0.5f},
                {-200 + static_cast<float>(i) * 80, 250 - static_cast<float>(i % 3) * 60}, {170, 40}, 30));
        // Bottom menu: five buttons with icon and name.
        Picture(canvas, "menuBar", bottom, {0, 70}, {720, 140}, panel);
        const char* menu[] = {"Bag/icon_clothes_armor_3", "Skill/List/power", "Bag/gem_4", "Bag/chest_box",
                              "Bag/book_map"};
        const char* names[] = {"Gear", "Talents", "Shop", "Boxes", "Map"};
        for (int i = 0; i < 5; ++i) {
            float x = -288 + static_cast<float>(i) * 144;
            Picture(canvas, "menuButton", bottom, {x, 80}, {130, 120}, {0.2f, 0.24f, 0.3f, 1})
                .gameObject()
                .AddComponent<platform::Button>();
            Picture(canvas, "menuIcon", bottom, {x, 95}, {80, 80}, {1, 1, 1, 1}, menu[i]);
            Label(canvas, names[i], bottom, {x, 35}, {130, 30}, 22);
        }
        Picture(canvas, "menuSelect", bottom, {-288, 145}, {120, 8}, gold);
        Label(canvas, "Room 3  ·  Wave 2/5", top, {0, -235}, {400, 30}, 22);
        counters_.push_back(&Label(canvas, "0", top, {250, -235}, {160, 30}, 22));
    }

    platform::Engine engine_;
    platform::RuntimeSystems systems_;
    std::vector<platform::Transform*> monsters_, blades_;
    std::vector<platform::Text*> counters_;
    std::vector<platform::Image*> dials_;
    std::vector<platform::TextMesh*> worldCounts_;
    platform::TextMesh* countdown_ = nullptr;
    int tick_ = 0;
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
