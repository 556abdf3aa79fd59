// The pass that keeps the monsters' loot labels apart, once a frame: N bars from the real template
// stand over a crowd on rings round the origin, seen by the game's kind of camera from above, with
// one boss countdown among them. BM_LootLabelPass times the whole pass (labels back to their places,
// their boxes, the countdown's box, the spreading, the lifts); BM_LabelSpreading the spreading alone
// on boxes of the same sizes. Milliseconds; a 60 Hz frame is 16.7.
//
//   taskset -c 0 build/kaltor_bench --benchmark_filter='LootLabel|LabelSpreading'

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "game/game_components.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/render/camera.h"
#include "platform/render/render_world.h"
#include "platform/render/text_mesh.h"
#include "platform/runtime.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/templates/animator_controller_library.h"
#include "platform/templates/component_factory.h"
#include "platform/templates/template_library.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_canvas.h"
#include "ui/bars/bar_manager.h"
#include "ui/bars/label_spreading.h"
#include "ui/bars/life_bar.h"
#include "ui/bars/loot_label_spacing.h"

namespace {

using namespace kaltor;
using platform::Vec3;

// The points of a crowd: rings 1.6 apart round the origin, six more a ring, as the fight bench.
std::vector<Vec3> CrowdPoints(int count) {
    std::vector<Vec3> points;
    int ring = 1, onRing = 0, perRing = 6;
    for (int i = 0; i < count; ++i) {
        if (onRing == perRing) {
            ++ring;
            onRing = 0;
            perRing = 6 * ring;
        }
        const float radius = 2.0f + 1.6f * static_cast<float>(ring);
        const float angle =
            6.2831853f * static_cast<float>(onRing) / static_cast<float>(perRing) + 0.3f * ring;
        ++onRing;
        points.push_back({radius * std::cos(angle), 2.0f, radius * std::sin(angle)});
    }
    return points;
}

class LabelCrowd {
public:
    // `stacked`: every monster at one point, the worst case (a tower of labels, each above all the
    // others), as when nothing has moved the bars yet.
    LabelCrowd(int monsters, bool stacked) {
        platform::SetLogSink([](platform::LogLevel, std::string_view) {});
        platform::RuntimeOptions options;
        options.content.base = KALTOR_SOURCE_CONTENT_DIR;
        systems_ = platform::InstallRuntimeSystems(engine_, std::move(options));
        systems_.render->SetScreenSize(720, 1280);
        RegisterGameComponents(factory_);
        templates_ = std::make_unique<platform::TemplateLibrary>(engine_.scene(), factory_, &animators_);
        templates_->LoadFolder(*systems_.resources);

        platform::Scene& scene = engine_.scene();
        platform::GameObject& eye = scene.CreateObject("Main Camera");
        eye.SetTag(platform::kMainCameraTag);
        eye.transform().SetPosition({0, 22, -16});
        eye.transform().LookAt({0, 0, 0});
        eye.AddComponent<platform::Camera>();
        platform::GameObject& canvas = scene.CreateObject("Canvas");
        canvas.AddComponent<platform::UiCanvas>().SetScreenSize({720, 1280});
        canvas.AddComponent<platform::RectTransform>().SetStretch();
        platform::GameObject* managerObject = scene.Instantiate("UI/Bars/BarManager", &canvas.transform());
        manager_ = managerObject ? managerObject->GetComponent<BarManager>() : nullptr;
        if (!manager_) return;
        onCanvas_ = managerObject->GetComponent<platform::RectTransform>();

        for (const Vec3& point : CrowdPoints(monsters)) {
            LifeBar* bar = manager_->GetEnemyBar(false, 1);
            if (!bar) return;
            bar->Init(1, 10, 2, 1);
            bar->FollowWorldPoint(stacked ? Vec3(0.0f) : point);
            spacing_.Track(*bar);
        }
        platform::GameObject& clock = scene.CreateObject("meshText");
        clock.transform().SetPosition({0, 4.5f, 3});
        auto& countdown = clock.AddComponent<platform::TextMesh>("Next Boss\r\n04:59");
        countdown.characterSize = 0.9f;
        countdown.faceCamera = true;
        spacing_.KeepClearOf(countdown);
        ready_ = true;
    }
    ~LabelCrowd() {
        templates_.reset();
        platform::SetLogSink({});
    }

    bool ready() const { return ready_; }
    void Pass() { spacing_.Run(*onCanvas_); }

private:
    platform::Engine engine_;
    platform::RuntimeSystems systems_;
    platform::ComponentFactory factory_;
    platform::AnimatorControllerLibrary animators_;
    std::unique_ptr<platform::TemplateLibrary> templates_;
    BarManager* manager_ = nullptr;
    platform::RectTransform* onCanvas_ = nullptr;
    LootLabelSpacing spacing_;
    bool ready_ = false;
};

void BM_LootLabelPass(benchmark::State& state) {
    LabelCrowd crowd(static_cast<int>(state.range(0)), state.range(1) != 0);
    if (!crowd.ready()) {
        state.SkipWithError("the bar templates did not build");
        return;
    }
    for (auto _ : state) crowd.Pass();
}
BENCHMARK(BM_LootLabelPass)
    ->ArgNames({"monsters", "stacked"})
    ->ArgsProduct({{100, 216, 1000}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

void BM_LabelSpreading(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    // Labels of the bars' size packed into the middle of the screen, most of them on top of others.
    std::vector<CanvasBox> labels;
    uint32_t seed = 7;
    auto next = [&] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    for (int i = 0; i < count; ++i) {
        const float x = 160 + next() * 400, y = 300 + next() * 600;
        labels.push_back({x - 38, y, x + 38, y + 18});
    }
    const std::vector<CanvasBox> keepClear{{300, 600, 420, 650}};
    LabelSpreader spreader;
    for (auto _ : state) benchmark::DoNotOptimize(spreader.Spread(labels, keepClear, kLootLabelGap).data());
}
BENCHMARK(BM_LabelSpreading)->ArgName("labels")->Arg(100)->Arg(216)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
