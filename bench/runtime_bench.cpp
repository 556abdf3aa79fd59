// One frame of the runtime under a crowded scene: 10,000 live objects that update, 1,000 running
// routines and 1,000 pending delayed calls. Then the searches every frame leans on: component
// lookups that mostly miss, the UI's layout check over a large canvas, and the end-of-frame pass
// over a map full of renderers that never change.
#include "platform/engine.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_world.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_canvas.h"
#include "platform/ui/ui_system.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace platform;

class Drifter : public Component {
public:
    void Update() override {
        Vec3 p = transform().position();
        p.x += 0.001f;
        transform().SetPosition(p);
    }
};

class Waiter : public Component {
public:
    Routine Loop(float period) {
        for (;;) {
            co_await WaitSeconds(period);
            ++beats;
        }
    }
    int beats = 0;
};

void BM_FrameWithCrowdedScene(benchmark::State& state) {
    Engine engine;
    Scene& scene = engine.scene();
    std::vector<Waiter*> waiters;
    for (int i = 0; i < 10000; ++i) {
        GameObject& o = scene.CreateObject("o");
        o.SetTag(i % 2 ? "Enemy" : "Untagged");
        o.AddComponent<Drifter>();
        if (i < 1000) waiters.push_back(&o.AddComponent<Waiter>());
    }
    for (size_t i = 0; i < waiters.size(); ++i) {
        waiters[i]->StartRoutine(waiters[i]->Loop(0.05f + 0.001f * static_cast<float>(i % 50)));
        // Long delays so they stay pending for the whole run.
        waiters[i]->Invoke("Respawn", 1e6f + static_cast<float>(i), [] {});
    }
    engine.RunFrames(2);
    for (auto _ : state) engine.Frame();
    state.counters["objects"] = static_cast<double>(scene.ObjectCount());
    state.counters["routines"] = static_cast<double>(engine.scheduler().RunningRoutines());
    state.counters["calls"] = static_cast<double>(engine.scheduler().PendingCalls());
}
BENCHMARK(BM_FrameWithCrowdedScene)->Unit(benchmark::kMicrosecond);

class Marker : public Component {};
class Absent : public Component {};

// An object with a handful of components, searched for kinds it has and kinds it lacks.
void BM_ComponentLookups(benchmark::State& state) {
    Engine engine;
    GameObject& o = engine.scene().CreateObject("o");
    o.AddComponent<RectTransform>();
    o.AddComponent<Image>();
    o.AddComponent<Text>("label");
    o.AddComponent<Marker>();
    for (auto _ : state) {
        benchmark::DoNotOptimize(o.GetComponent<Marker>());
        benchmark::DoNotOptimize(o.GetComponent<Absent>());
        benchmark::DoNotOptimize(o.GetComponent<ScrollRect>());
        benchmark::DoNotOptimize(o.GetComponent<LayoutGroup>());
    }
}
BENCHMARK(BM_ComponentLookups);

// A canvas of 40 panels, each a fitted column of 25 labelled rows, with nothing changing: the
// per-frame check that finds every layout up to date.
void BM_UiPrepareUnchangedCanvas(benchmark::State& state) {
    Engine engine;
    UiSystem& ui = engine.AddSystem<UiSystem>();
    Scene& scene = engine.scene();
    GameObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<UiCanvas>();
    for (int p = 0; p < 40; ++p) {
        GameObject& panel = scene.CreateObject("Panel" + std::to_string(p), &canvas.transform());
        panel.AddComponent<RectTransform>().SetFixed({0, 1}, {0, 0}, {300, 10}, {0, 1});
        panel.AddComponent<VerticalLayoutGroup>();
        panel.AddComponent<ContentSizeFitter>();
        for (int r = 0; r < 25; ++r) {
            GameObject& row = scene.CreateObject("Row", &panel.transform());
            row.AddComponent<RectTransform>().sizeDelta = {300, 40};
            row.AddComponent<Image>();
            GameObject& label = scene.CreateObject("Label", &row.transform());
            label.AddComponent<RectTransform>().SetStretch();
            label.AddComponent<Text>("row " + std::to_string(r));
        }
    }
    ui.Prepare();
    for (auto _ : state) ui.Prepare();
    state.counters["nodes"] = static_cast<double>(scene.ObjectCount());
}
BENCHMARK(BM_UiPrepareUnchangedCanvas)->Unit(benchmark::kMicrosecond);

// 5,000 still meshes and 20 particle systems: the end of a frame that builds no snapshot.
void BM_RenderEndFrameMostlyStill(benchmark::State& state) {
    Engine engine;
    RenderWorld& world = engine.AddSystem<RenderWorld>();
    world.SetBuildFrames(false);
    Scene& scene = engine.scene();
    for (int i = 0; i < 5000; ++i) scene.CreateObject("wall").AddComponent<MeshRenderer>("wall");
    for (int i = 0; i < 20; ++i) scene.CreateObject("spray").AddComponent<ParticleSystem>();
    engine.RunFrames(2);
    for (auto _ : state) world.EndFrame(engine);
    state.counters["renderers"] = static_cast<double>(world.renderers().size());
}
BENCHMARK(BM_RenderEndFrameMostlyStill)->Unit(benchmark::kMicrosecond);

}  // namespace
