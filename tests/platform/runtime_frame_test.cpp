// The order of one frame across the installed runtime: input → fixed steps with trigger dispatch →
// Update → routines → delayed calls → animators → LateUpdate → tweens → end-of-frame routines →
// destroys → drawing.
#include "platform/animation/animator.h"
#include "platform/animation/tween_system.h"
#include "platform/input/input_system.h"
#include "platform/physics/shape_colliders.h"
#include "platform/render/render_backend.h"
#include "platform/runtime.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

using Journal = std::vector<std::string>;

// Journals that a draw took place, not what was drawn. It writes from the first frame on, whatever
// the probe's recording flag says.
class RecordingBackend : public RenderBackend {
public:
    explicit RecordingBackend(Journal& j) : j_(j) {}
    void Draw(const RenderFrame&) override { j_.push_back("draw"); }

private:
    Journal& j_;
};

std::shared_ptr<AnimatorController> OneEventController() {
    auto c = std::make_shared<AnimatorController>();
    c->name = "frame-order";
    AnimatorLayer layer;
    layer.name = "Base";
    // An event at the very start fires on the animator's first update.
    layer.states = {{"Swing", 1.0f, true, 1.0f, "", {{0.0f, "Fire"}}}};
    c->layers = {layer};
    return c;
}

// Journals its callbacks while recording is on. Update also starts a routine, a delayed call and a
// tween, so a single component leaves a mark in most phases of a frame.
class Probe : public Component, public AnimationEventReceiver {
public:
    explicit Probe(Journal& j) : j_(j) {}
    void FixedUpdate() override { Note("fixed"); }
    void Update() override {
        // The key state goes into the entry itself, which shows that input was handled before
        // Update.
        Note(engine().system<InputSystem>()->GetKeyDown("Space") ? "update(space down)" : "update");
        // The routine waits from the frame before; the rest are made in this frame's Update.
        if (!routineStarted_) {
            routineStarted_ = true;
            StartRoutine(AfterUpdate());
        }
        // Runs once, in the first recorded Update. A delay of 0 and a tween far shorter than a
        // frame let both finish within that same frame, each in its own phase.
        if (recording && !armed_) {
            armed_ = true;
            StartRoutine(AtEndOfFrame());
            Invoke("call", 0, [this] { Note("delayed call"); });
            engine().system<TweenSystem>()->ScaleTo(transform(), Vec3(2), 0.0001f).OnComplete([this] {
                Note("tween done");
            });
        }
    }
    void LateUpdate() override { Note("late"); }
    void OnTriggerEnter(Collider&) override { Note("trigger enter"); }
    void OnAnimationEvent(const AnimationEvent& e) override { Note("animation " + e.functionName); }
    void OnDestroy() override { Note("destroyed"); }
    // Started in one frame's Update and resumed in the next frame, after Update and before the
    // delayed calls.
    Routine AfterUpdate() {
        co_await NextFrame();
        Note("routine");
    }
    Routine AtEndOfFrame() {
        co_await EndOfFrame();
        Note("end of frame");
    }
    void Note(const std::string& what) {
        if (recording) j_.push_back(what);
    }
    bool recording = false;

private:
    Journal& j_;
    bool armed_ = false;
    bool routineStarted_ = false;
};

TEST(RuntimeFrame, PhasesRunInTheirFixedOrder) {
    // Declared before the engine so it is destroyed after it; the backend and the probe hold
    // references to it.
    Journal j;
    Engine engine;
    RuntimeOptions options;
    options.render = std::make_unique<RecordingBackend>(j);
    RuntimeSystems systems = InstallRuntimeSystems(engine, std::move(options));

    GameObject& hero = engine.scene().CreateObject("hero");
    auto& probe = hero.AddComponent<Probe>(j);
    hero.AddComponent<SphereCollider>().radius = 1;
    hero.AddComponent<Animator>(OneEventController());
    GameObject& zone = engine.scene().CreateObject("zone");
    zone.AddComponent<SphereCollider>().isTrigger = true;
    // Far outside the hero's radius of 1, so nothing overlaps in the first frame.
    zone.transform().SetPosition(Vec3(50, 0, 0));

    engine.Frame();  // starts, no fixed step yet; the routine starts waiting
    // Clears the "draw" that the backend has already written for the first frame.
    j.clear();
    probe.recording = true;
    systems.input->InjectKey("Space", true);
    // Half a unit from the hero, this would count as an entry at the next fixed step, were the
    // zone not destroyed right after.
    zone.transform().SetPosition(Vec3(0.5f, 0, 0));
    engine.scene().Destroy(zone);
    engine.Frame();

    EXPECT_EQ(j, (Journal{"fixed", "update(space down)", "routine", "delayed call", "late", "tween done",
                          "end of frame", "draw"}))
        << "the destroyed trigger never reports; the animation event fired in the first frame";
}

TEST(RuntimeFrame, AnimationEventsAndTriggersArriveInTheirPhases) {
    Journal j;
    Engine engine;
    InstallRuntimeSystems(engine, {});
    GameObject& hero = engine.scene().CreateObject("hero");
    auto& probe = hero.AddComponent<Probe>(j);
    probe.recording = true;
    hero.AddComponent<SphereCollider>().radius = 1;
    GameObject& zone = engine.scene().CreateObject("zone");
    zone.AddComponent<SphereCollider>().isTrigger = true;
    hero.AddComponent<Animator>(OneEventController());
    // Fixed steps are 0.02 s apart. One frame of 1/60 s is too short for a step, while two frames,
    // about 0.033 s, hold one, so the trigger needs the second.
    engine.RunFrames(2);
    // Gives the index of the first such entry, or the journal's size if there is none. The two
    // asserts below rule out that second case before positions are compared.
    auto at = [&](const std::string& what) { return std::find(j.begin(), j.end(), what) - j.begin(); };
    ASSERT_LT(at("animation Fire"), static_cast<long>(j.size()));
    ASSERT_LT(at("trigger enter"), static_cast<long>(j.size()));
    EXPECT_LT(at("update"), at("animation Fire")) << "animators run after Update";
    EXPECT_LT(at("animation Fire"), at("late")) << "and before LateUpdate";
    EXPECT_LT(at("fixed"), at("trigger enter")) << "triggers are dispatched after the fixed step";
}

}  // namespace
}  // namespace platform
