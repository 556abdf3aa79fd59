/*
 * Plays animator states through whole engine frames and checks the normalised time, the state and
 * the events that come out. Many tests drive one animated object whose log records the frame and
 * argument of its events; the system tests build an engine by hand and watch several animators
 * share one pass. Requests such as Play and SetBool are made first, then frames are run, then
 * results are read, since playback and events happen inside the frame. The expected figures rest
 * on a 0.44 s Swing with events at 0.3 and 0.7 of its length, and on a frame step of 1/60 s.
 */
#include "animation_test_support.h"
#include "support/captured_log.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

using testing::AnimatedObject;
using testing::CapturedLog;
using testing::EventLog;
using testing::HeroController;
using testing::kFrame;
using testing::MonsterController;

// The two speeds multiply: the pair 2 and 1.25 plays Swing at 2.5 times its own rate.
struct SpeedCase {
    float animatorSpeed;
    float attackSpeed;  // the state's speed parameter
};

class AnimatorSpeed : public ::testing::TestWithParam<SpeedCase> {};

TEST_P(AnimatorSpeed, ScalesNormalisedTimeAndEventRate) {
    const SpeedCase c = GetParam();
    AnimatedObject h(HeroController());
    h.animator->SetSpeed(c.animatorSpeed);
    h.animator->SetFloat("AttackSpeed", c.attackSpeed);
    h.animator->SetBool("Attacking", true);
    h.animator->Play("Swing");
    h.engine.RunFrames(120);
    // 120 frames are 2 s, so at speeds 1 and 1 the time reached is 2 / 0.44 = 4.545 passes; the
    // pair 2 and 1.25 reaches 11.36.
    const double passes = 120 * kFrame * c.animatorSpeed * c.attackSpeed / 0.44;
    EXPECT_NEAR(h.Time(), passes, 1e-4) << "normalised time keeps growing past 1 in a loop";
    // An event at offset e has fired floor(passes - e) + 1 times; the closing 2 is the + 1 of both
    // events. With 4.545 passes the event at 0.3 fires in passes 0 to 4 and the one at 0.7 in
    // passes 0 to 3: 4 + 3 + 2 = 9. New cases must reach at least 0.7 passes, or a negative floor
    // would be cast to size_t; the slowest one here reaches 2.27.
    const size_t expected =
        static_cast<size_t>(std::floor(passes - 0.3)) + static_cast<size_t>(std::floor(passes - 0.7)) + 2;
    EXPECT_EQ(h.log->entries.size(), expected);
}

INSTANTIATE_TEST_SUITE_P(Animator, AnimatorSpeed,
                         ::testing::Values(SpeedCase{1, 1}, SpeedCase{1.5f, 1}, SpeedCase{1, 1.5f},
                                           SpeedCase{2, 1.25f}, SpeedCase{0.5f, 1}));

TEST(AnimatorPlayback, SpeedChangeTakesEffectFromTheNextUpdate) {
    AnimatedObject h(HeroController());
    h.animator->SetBool("Attacking", true);
    h.animator->Play("Swing");
    h.engine.RunFrames(10);
    h.animator->SetSpeed(2);
    h.engine.RunFrames(10);
    // Ten frames at speed 1 and ten at speed 2 are worth 30 plain frames, 0.5 / 0.44 = 1.136.
    // Applying the new speed to time already played would give 40 frames' worth instead.
    EXPECT_NEAR(h.Time(), 30 * kFrame / 0.44, 1e-5);
    h.animator->SetSpeed(0);
    h.engine.RunFrames(10);
    EXPECT_NEAR(h.Time(), 30 * kFrame / 0.44, 1e-5) << "speed 0 holds the state";
    h.animator->SetSpeed(-3);
    h.engine.RunFrames(10);
    EXPECT_NEAR(h.Time(), 30 * kFrame / 0.44, 1e-5) << "a negative speed holds it too";
}

TEST(AnimatorPlayback, PlayRestartsTheStateOrJumpsIntoIt) {
    AnimatedObject h(HeroController());
    h.animator->SetBool("Attacking", true);
    // Without a Play call, the bool alone leads into Swing, and frame 1 already counts as a full
    // step of it. 0.3 * 0.44 s is 7.92 frames and 0.7 * 0.44 s is 18.48, so the events land in
    // frames 8 and 19, both before frame 20.
    h.engine.RunFrames(20);
    ASSERT_EQ(h.log->entries.size(), 2u);
    h.animator->Play("Swing");
    EXPECT_FLOAT_EQ(h.Time(), 0.0f) << "Play applies at once";
    // Eight steps after the restart the time is 0.303, just past the first event, hence the entry
    // for frame 28.
    h.engine.RunFrames(8);
    EXPECT_EQ(h.log->Frames(), (std::vector<int64_t>{8, 19, 28})) << "the restarted swing fires again";

    // The arguments are state, layer and normalised start time. The event placed exactly at 0.7 is
    // the one with argument 1; it is raised in the next frame, which also moves the time on by a
    // full step to about 0.738.
    h.animator->Play("Swing", 0, 0.7f);
    h.engine.Frame();
    EXPECT_EQ(h.log->Frames().back(), 29) << "an event at the start time is raised";
    EXPECT_EQ(h.log->Args().back(), 1);
    EXPECT_NEAR(h.Time(), 0.7 + kFrame / 0.44, 1e-5);
}

TEST(AnimatorPlayback, EventAtTheEntryTimeFiresOnceWhileTheAnimatorHolds) {
    AnimatedObject h(HeroController());
    h.animator->SetBool("Attacking", true);
    // At speed 0 the time stays at 0.7 for all ten frames. Comparing the time with the event's
    // place in each frame would raise it ten times, so the raise has to be tied to the entry.
    h.animator->SetSpeed(0);
    h.animator->Play("Swing", 0, 0.7f);
    h.engine.RunFrames(10);
    EXPECT_EQ(h.log->Frames(), (std::vector<int64_t>{1}));
    // The second hold comes from the time scale instead of the animator's speed. Play is called
    // after frame 10, which puts its entry event in frame 11.
    h.engine.time().SetTimeScale(0);
    h.animator->SetSpeed(1);
    h.animator->Play("Swing", 0, 0.3f);
    h.engine.RunFrames(10);
    EXPECT_EQ(h.log->Frames(), (std::vector<int64_t>{1, 11})) << "paused game: once on entry, then nothing";
}

TEST(AnimatorPlayback, StateInfoNamesTheStateWithOrWithoutItsLayer) {
    AnimatedObject m(MonsterController());
    AnimatorStateInfo info = m.animator->GetCurrentStateInfo();
    EXPECT_TRUE(info.IsName("Idle"));
    EXPECT_TRUE(info.IsName("Base.Idle"));
    EXPECT_FALSE(info.IsName("Run"));
    EXPECT_FALSE(info.IsName("Other.Idle"));
    EXPECT_TRUE(info.loop);
    EXPECT_FLOAT_EQ(info.length, 1.0f);
    m.animator->Play("Attack");
    info = m.animator->GetCurrentStateInfo(0);
    EXPECT_TRUE(info.IsName("Attack"));
    EXPECT_FALSE(info.loop);
    EXPECT_TRUE(m.animator->HasState("Die"));
    EXPECT_FALSE(m.animator->HasState("Fly"));
    // A layer index the controller does not have gives false, even for a state that layer 0 has.
    EXPECT_FALSE(m.animator->HasState("Die", 3));
}

TEST(AnimatorPlayback, UnscaledAnimatorPlaysWhileTheGameIsPaused) {
    Engine engine;
    engine.AddSystem<AnimationSystem>();
    auto controller = HeroController();
    // Both animators use the same controller object, yet each keeps its own time and update mode:
    // one stays at 0 while the other reaches 30 / 60 = 0.5.
    auto& scaled = engine.scene().CreateObject("a").AddComponent<Animator>(controller);
    auto& unscaled = engine.scene().CreateObject("b").AddComponent<Animator>(controller);
    unscaled.SetUpdateMode(AnimatorUpdateMode::UnscaledTime);
    engine.time().SetTimeScale(0);
    engine.RunFrames(30);
    EXPECT_FLOAT_EQ(scaled.GetCurrentStateInfo().normalizedTime, 0.0f);
    EXPECT_NEAR(unscaled.GetCurrentStateInfo().normalizedTime, 30 * kFrame, 1e-5);
}

TEST(AnimatorPlayback, UnknownNamesAreReportedOnceAndIgnored) {
    CapturedLog log;
    AnimatedObject m(MonsterController());
    // A bad call made twice must still leave a single line. Reports are told apart by call and
    // name, so SetBool and GetBool on the same unknown name each get their own.
    m.animator->SetBool("Jump", true);
    m.animator->SetBool("Jump", true);
    EXPECT_FALSE(m.animator->GetBool("Jump"));
    // Run exists, but as a bool, so the float and trigger setters must refuse it. That GetBool
    // still gives false after three frames, and the state is still Idle, shows that neither call
    // wrote a value.
    m.animator->SetFloat("Run", 2.0f);  // a bool
    m.animator->SetTrigger("Run");
    m.animator->Play("Fly");
    m.animator->Play("Fly");
    m.animator->Play("Idle", 4);
    m.animator->SetLayerWeight(-1, 1);
    EXPECT_EQ(m.animator->GetCurrentStateInfo(7).name, "");
    m.engine.RunFrames(3);
    EXPECT_EQ(m.State(), "Idle");
    EXPECT_FALSE(m.animator->GetBool("Run"));

    auto lines = log.Lines();
    // Looks for the text anywhere in a line, so the rest of a report's wording can change without
    // breaking the counts.
    auto count = [&](std::string_view needle) {
        return std::count_if(lines.begin(), lines.end(),
                             [&](const auto& l) { return l.text.find(needle) != std::string::npos; });
    };
    EXPECT_EQ(count("SetBool(\"Jump\")"), 1);
    EXPECT_EQ(count("GetBool(\"Jump\")"), 1);
    EXPECT_EQ(count("SetFloat(\"Run\")"), 1);
    EXPECT_EQ(count("SetTrigger(\"Run\")"), 1);
    EXPECT_EQ(count("Play(\"Fly\")"), 1);
    EXPECT_EQ(count("layer 4"), 1);
    EXPECT_EQ(count("layer 7"), 1);
    EXPECT_EQ(count("layer -1"), 1);
    EXPECT_TRUE(log.Contains(m.animator->controller()->name)) << "reports name the controller";
}

TEST(AnimatorPlayback, FaultyControllerPartsAreReportedAndLeftOut) {
    CapturedLog log;
    auto c = MonsterController();
    auto& layer = c->layers[0];
    // The faults go in before the animated object is built, because the controller is examined at
    // that point: the reports are checked before a single frame has run.
    layer.transitions.push_back({false, "Idle", "Nowhere", {}});
    layer.transitions.push_back({false, "Idle", "Die", {AnimatorCondition::IsTrue("Missing")}});
    layer.transitions.push_back({false, "Idle", "Die", {AnimatorCondition::Greater("Run", 0)}});  // bool
    layer.transitions.push_back({false, "Ghost", "Die", {}});
    // A bool cannot serve as a speed, so the state falls back to its plain rate: ten frames of the
    // one-second Idle give 10 / 60 = 0.167.
    layer.states[0].speedParameter = "Run";
    layer.states.push_back({"Blink", 0.0f, true, 1.0f, "", {{0.5f, "Tick"}}});
    AnimatedObject m(c);
    EXPECT_TRUE(log.Contains("Nowhere"));
    EXPECT_TRUE(log.Contains("'Missing'"));
    EXPECT_TRUE(log.Contains("bool parameter 'Run'"));
    EXPECT_TRUE(log.Contains("'Ghost'"));
    EXPECT_TRUE(log.Contains("takes its speed from 'Run'"));
    EXPECT_TRUE(log.Contains("state 'Blink' has length 0"));
    m.engine.RunFrames(10);
    EXPECT_EQ(m.State(), "Idle") << "the faulty transitions are not taken";
    EXPECT_NEAR(m.Time(), 10 * kFrame, 1e-5) << "Idle plays at its own speed";

    m.animator->Play("Blink");
    m.engine.Frame();
    // A frame of 16.67 ms holds 16.67 loops of 1 ms. The event at half length is passed at 0.5,
    // 1.5 and so on up to 16.5, which makes 17; the frames spent in Idle added none.
    EXPECT_EQ(m.log->entries.size(), 17u) << "a zero-length loop is stretched to 1 ms, not spun without end";
}

TEST(AnimatorPlayback, DisabledAnimatorHoldsAndComesBackAtItsDefaults) {
    AnimatedObject m(MonsterController());
    m.animator->SetBool("Run", true);
    m.engine.RunFrames(5);
    m.animator->SetEnabled(false);
    m.engine.RunFrames(5);
    // Without the keep flag, disabling puts state and parameters back to their defaults, and this
    // can be read while the animator is still off.
    EXPECT_EQ(m.State(), "Idle");
    EXPECT_FALSE(m.animator->GetBool("Run"));
    m.animator->SetBool("Run", true);  // set while disabled: kept for the return
    m.animator->SetEnabled(true);
    m.engine.Frame();
    EXPECT_EQ(m.State(), "Run");

    // With the flag set, the round trip keeps both the state and its time. Here the whole object
    // is switched off instead of the component.
    m.animator->SetKeepStateOnDisable(true);
    m.object->SetActive(false);
    m.engine.RunFrames(5);
    float held = m.Time();
    m.object->SetActive(true);
    EXPECT_EQ(m.State(), "Run");
    EXPECT_FLOAT_EQ(m.Time(), held);
    m.engine.Frame();
    EXPECT_GT(m.Time(), held);
}

TEST(AnimatorSystem, AdvancesAnimatorsInCreationOrderWhateverOrderTheyWereEnabledIn) {
    Engine engine;
    engine.AddSystem<AnimationSystem>();
    std::vector<std::string> order;
    auto make = [&](const std::string& name, bool active) -> GameObject& {
        GameObject& o = engine.scene().CreateObject(name);
        o.SetActive(active);
        o.AddComponent<Animator>(MonsterController()).Play("Attack");
        // The name is captured by value because the parameter ends with this call, while the order
        // list lives on in the test body.
        o.AddComponent<EventLog>().onEvent = [&order, name](const AnimationEvent&) { order.push_back(name); };
        return o;
    };
    // This object is created first but enabled last, so a list kept in order of enabling would
    // give second, first. The Play call made while it was inactive still counts once it is on.
    GameObject& first = make("first", false);
    make("second", true);
    first.SetActive(true);
    engine.Frame();
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(engine.system<AnimationSystem>()->animatorCount(), 2u);
}

// Flips the active flag of each listed object on every event, so a second event would undo the
// first. The events come from the animator on the same object, which puts the change in the middle
// of the system's pass.
class TogglesOthers : public Component, public AnimationEventReceiver {
public:
    std::vector<GameObject*> others;
    void OnAnimationEvent(const AnimationEvent&) override {
        for (GameObject* o : others) o->SetActive(!o->activeSelf());
    }
};

TEST(AnimatorSystem, AnimatorEnabledOrDisabledDuringThePassIsHandledSafely) {
    Engine engine;
    auto& system = engine.AddSystem<AnimationSystem>();
    auto make = [&](const char* name, bool active) -> Animator& {
        GameObject& o = engine.scene().CreateObject(name);
        o.SetActive(active);
        auto& a = o.AddComponent<Animator>(HeroController());
        // Keeps the state over a disable; without it the animator would fall back to its defaults
        // and the held time compared further down would be lost.
        a.SetKeepStateOnDisable(true);
        a.SetBool("Attacking", true);
        a.Play("Swing");
        return a;
    };
    // Creation order is before, toggler, after. The toggler's event therefore enables one animator
    // whose turn in the pass has gone by and one whose turn is still to come, and both must wait
    // for the next frame alike.
    Animator& before = make("before", false);
    GameObject& toggler = engine.scene().CreateObject("toggler");
    auto& togglerAnimator = toggler.AddComponent<Animator>(MonsterController());
    togglerAnimator.Play("Attack");  // its Windup comes in frame 1
    auto& toggle = toggler.AddComponent<TogglesOthers>();
    Animator& after = make("after", false);
    toggle.others = {&before.gameObject(), &after.gameObject()};

    engine.Frame();
    EXPECT_TRUE(before.gameObject().activeSelf());
    EXPECT_EQ(system.animatorCount(), 3u);
    for (Animator* a : {&before, &after})
        EXPECT_FLOAT_EQ(a->GetCurrentStateInfo().normalizedTime, 0.0f)
            << a->gameObject().name() << ": enabled by an event of this pass, it starts next frame";
    // One step is 0.0167 / 0.51 = 0.0327; a second advance in the same pass would show as 0.0654.
    EXPECT_NEAR(togglerAnimator.GetCurrentStateInfo().normalizedTime, kFrame / 0.51, 1e-6)
        << "the animator whose event enabled others is advanced once";
    engine.Frame();
    EXPECT_NEAR(before.GetCurrentStateInfo().normalizedTime, kFrame / 0.44, 1e-6);
    EXPECT_NEAR(after.GetCurrentStateInfo().normalizedTime, kFrame / 0.44, 1e-6);

    // Disabled by an event before its turn in the pass: it is not advanced.
    toggle.others = {&after.gameObject()};
    const float held = after.GetCurrentStateInfo().normalizedTime;
    // Restarting Attack brings its first event again in the coming frame, ahead of the last
    // animator's turn.
    togglerAnimator.Play("Attack");
    engine.Frame();
    EXPECT_FALSE(after.gameObject().activeSelf());
    EXPECT_FLOAT_EQ(after.GetCurrentStateInfo().normalizedTime, held);
    EXPECT_EQ(system.animatorCount(), 2u);
    // Runs on with a list that lost an entry in the middle of a pass.
    engine.RunFrames(3);
}

TEST(AnimatorSystem, AnimatorWithoutASystemWaitsForOne) {
    Engine engine;
    auto& animator = engine.scene().CreateObject("o").AddComponent<Animator>(HeroController());
    animator.Play("Swing");
    engine.RunFrames(5);
    EXPECT_FLOAT_EQ(animator.GetCurrentStateInfo().normalizedTime, 0.0f);
    // The system arrives after the animator and must still pick it up. One frame then gives one
    // step, about 0.038, so the five frames without a system are not made up.
    engine.AddSystem<AnimationSystem>();
    engine.Frame();
    EXPECT_NEAR(animator.GetCurrentStateInfo().normalizedTime, kFrame / 0.44, 1e-6);
}

TEST(AnimatorSystem, EngineShutdownWithLiveAnimatorsIsClean) {
    auto engine = std::make_unique<Engine>();
    engine->AddSystem<AnimationSystem>();
    for (int i = 0; i < 3; ++i) engine->scene().CreateObject("o").AddComponent<Animator>(MonsterController());
    engine->RunFrames(2);
    // Destroys the engine at a chosen point with three animators still enabled. Nothing is
    // compared afterwards: the test passes when the teardown completes.
    engine.reset();
}

}  // namespace
}  // namespace platform
