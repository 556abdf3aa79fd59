// One frame of the runtime under a crowded scene: 10,000 live objects that update, 1,000 running
// routines and 1,000 pending delayed calls.
#include "platform/engine.h"

#include <benchmark/benchmark.h>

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

}  // namespace
