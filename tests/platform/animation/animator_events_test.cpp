/*
 * Plays small animator controllers on a headless engine, one logical frame at a time, and checks
 * which animation events reach the receivers, in which frame and in what order. A test sets
 * parameters, speed or state, runs frames, then reads what the event log wrote down during the
 * animator's update. The later tests use the log's callback, or a receiver of their own, to
 * destroy, deactivate or redirect the animated object while events are still being raised.
 * Expected frames follow from 60 frames to the second.
 */
#include "animation_test_support.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

using testing::AnimatedObject;
using testing::EventLog;
using testing::HeroController;
using testing::MonsterController;

using Frames = std::vector<int64_t>;
using Args = std::vector<int>;

// The swing is entered and advanced in the same frame, so after n frames it has played n/60 s. An
// event belongs to the first frame whose end reaches it: 0.572 s is 34.3 frames, hence frame 35.
TEST(AnimatorEvents, SwingFiresEachEventOnceAtTheFrameItIsCrossed) {
    AnimatedObject h(HeroController());
    h.animator->SetBool("Attacking", true);
    h.engine.RunFrames(60);
    // Passes start at 0, 0.44 s and 0.88 s; events at 0.3 and 0.7 of each: 0.132, 0.308, 0.572, 0.748 s.
    EXPECT_EQ(h.log->Frames(), (Frames{8, 19, 35, 45}));
    EXPECT_EQ(h.log->Args(), (Args{0, 1, 0, 1}));
    h.engine.Frame();  // 1.012 s: the third pass's first event
    EXPECT_EQ(h.log->Frames().back(), 61);
    EXPECT_EQ(h.log->entries.back().name, "Fire");
}

TEST(AnimatorEvents, HugeStepRaisesEveryPassInOrder) {
    AnimatedObject h(HeroController());
    h.animator->SetBool("Attacking", true);
    // Enters the swing at normal speed and plays 0.038 of a pass, well short of the first event at
    // 0.3.
    h.engine.Frame();
    ASSERT_TRUE(h.log->entries.empty());
    // One frame covering 10.5 more passes.
    h.animator->SetSpeed(static_cast<float>(10.5 * 0.44 / testing::kFrame));
    // Moves the swing from 0.038 to 10.538 passes: two events in each of ten passes, plus the one
    // at 10.3. The ordinary frame that follows reaches only 10.576, still before the event at
    // 10.7.
    h.engine.Frame();
    ASSERT_EQ(h.log->entries.size(), 21u) << "events at 0.3 and 0.7 of passes 0..9, and 0.3 of pass 10";
    for (size_t i = 0; i < h.log->entries.size(); ++i) {
        EXPECT_EQ(h.log->entries[i].arg, static_cast<int>(i % 2)) << i;
        EXPECT_EQ(h.log->entries[i].frame, 2);
    }
    h.animator->SetSpeed(1);
    h.engine.Frame();
    EXPECT_EQ(h.log->entries.size(), 21u) << "nothing is raised twice after the big step";
}

TEST(AnimatorEvents, EventAtZeroFiresOnEntryAndAtEveryPassStart) {
    auto c = HeroController();
    // Index 1 is the swing; its two usual events are replaced before the controller is handed to
    // the animator.
    c->layers[0].states[1].events = {{0.0f, "Begin"}};
    AnimatedObject h(c);
    h.animator->SetBool("Attacking", true);
    h.engine.RunFrames(60);
    // Entered in frame 1; passes restart at 0.44 s (frame 27) and 0.88 s (frame 53).
    EXPECT_EQ(h.log->Frames(), (Frames{1, 27, 53}));
}

TEST(AnimatorEvents, NonLoopingStateRaisesItsEventsOnlyInItsFirstPass) {
    auto c = MonsterController();
    c->layers[0].transitions.clear();  // Attack now stays
    AnimatedObject m(c);
    m.animator->Play("Attack");
    m.engine.RunFrames(100);  // 3 lengths of the attack
    ASSERT_EQ(m.log->entries.size(), 2u);
    EXPECT_EQ(m.log->entries[0], (EventLog::Entry{"Windup", 0, 1}));
    EXPECT_EQ(m.log->entries[1], (EventLog::Entry{"Hit", 0, 16})) << "0.255 s into the attack";
    EXPECT_GT(m.Time(), 3.0f) << "its normalised time goes on past 1";
}

TEST(AnimatorEvents, EntryEventOfAStateEnteredByTriggerComesInTheSameFrame) {
    AnimatedObject m(MonsterController());
    m.engine.RunFrames(5);
    m.animator->SetTrigger("Attack");
    m.engine.Frame();
    ASSERT_EQ(m.log->entries.size(), 1u);
    EXPECT_EQ(m.log->entries[0], (EventLog::Entry{"Windup", 0, 6}));
}

TEST(AnimatorEvents, SilentLayerKeepsPlayingButRaisesNothing) {
    auto c = HeroController();
    AnimatorLayer upper;
    upper.name = "Upper";
    upper.defaultWeight = 0;
    upper.states = {{"Wave", 0.5f, true, 1.0f, "", {{0.15f, "Wave", "", 0, 7}}}};
    c->layers.push_back(upper);
    AnimatedObject h(c);
    h.engine.RunFrames(60);
    // "Attacking" was not set, so the base layer stays in Idle, which has no events. The empty log
    // therefore speaks for the upper layer, which passed its event at 0.075 s and 0.575 s.
    EXPECT_TRUE(h.log->entries.empty());
    EXPECT_NEAR(h.Time(1), 2.0f, 1e-4f) << "the silent layer's state still moves";

    h.animator->SetLayerWeight(1, 0.5f);
    h.engine.RunFrames(30);  // 1.0 .. 1.5 s: the event at 1.075 s
    // A single entry also shows that events passed at weight 0 are not delivered late once the
    // layer has weight.
    EXPECT_EQ(h.log->Frames(), (Frames{65}));
    EXPECT_EQ(h.log->Args(), (Args{7}));
}

// Two receivers, and a swing that raises two events in one update.
struct SwingInOneUpdate {
    SwingInOneUpdate() : h(HeroController()) {
        second = &h.object->AddComponent<EventLog>();
        h.animator->SetBool("Attacking", true);
        // One frame now covers 2.2 passes and crosses four events, at 0.3, 0.7, 1.3 and 1.7,
        // stopping before 2.3. An interruption at the first event thus leaves both a second
        // receiver and three further events to be withheld.
        h.animator->SetSpeed(static_cast<float>(2.2 * 0.44 / testing::kFrame));
    }
    AnimatedObject h;
    EventLog* second = nullptr;
};

TEST(AnimatorEvents, ReceiverDestroyingItsObjectStopsTheUpdateSafely) {
    SwingInOneUpdate s;
    // The receivers are freed at the end of the frame, so what they hear is counted out here.
    int heard = 0;
    s.h.log->onEvent = [&](const AnimationEvent&) {
        ++heard;
        s.h.engine.scene().Destroy(*s.h.object);
    };
    s.second->onEvent = [&](const AnimationEvent&) { ++heard; };
    // Taken before the frame, because the plain object pointer must not be used once the object is
    // gone.
    ObjectRef ref = s.h.object->ref();
    s.h.engine.Frame();
    EXPECT_EQ(heard, 1) << "nothing more is raised on a destroyed object";
    EXPECT_FALSE(ref);
    s.h.engine.RunFrames(3);
    EXPECT_EQ(s.h.engine.scene().ObjectCount(), 0u);
}

TEST(AnimatorEvents, ReceiverDeactivatingItsObjectStopsEventsAndTheStateStartsOverOnReturn) {
    SwingInOneUpdate s;
    s.h.log->onEvent = [&](const AnimationEvent&) { s.h.object->SetActive(false); };
    s.h.engine.Frame();
    EXPECT_EQ(s.h.log->entries.size(), 1u);
    EXPECT_TRUE(s.second->entries.empty()) << "the second receiver is not called on an inactive object";
    s.h.engine.RunFrames(5);
    s.h.log->onEvent = nullptr;
    s.h.object->SetActive(true);
    // Read with no frame in between, so the reset is already visible when the object becomes
    // active.
    EXPECT_EQ(s.h.State(), "Idle");
    EXPECT_FLOAT_EQ(s.h.Time(), 0.0f);
    EXPECT_FALSE(s.h.animator->GetBool("Attacking")) << "parameters are back at their defaults";
}

TEST(AnimatorEvents, ObjectDeactivatedMidEventHearsNothingMoreEvenWhenTheStateIsKept) {
    SwingInOneUpdate s;
    s.h.animator->SetKeepStateOnDisable(true);
    s.h.log->onEvent = [&](const AnimationEvent&) { s.h.object->SetActive(false); };
    s.h.engine.Frame();
    EXPECT_EQ(s.h.log->entries.size(), 1u);
    EXPECT_TRUE(s.second->entries.empty());
    EXPECT_EQ(s.h.State(), "Swing");
    // Left in place, the callback would switch the object off again at the next event.
    s.h.log->onEvent = nullptr;
    s.h.object->SetActive(true);
    s.h.engine.Frame();
    EXPECT_GT(s.h.log->entries.size(), 1u) << "it plays on once active again";
}

TEST(AnimatorEvents, PlayFromAReceiverWinsOverTheRestOfTheStep) {
    SwingInOneUpdate s;
    s.h.log->onEvent = [&](const AnimationEvent&) { s.h.animator->Play("Idle"); };
    s.h.engine.Frame();
    EXPECT_EQ(s.h.log->entries.size(), 1u);
    // The log was added first, so it hears the event first, and its Play call takes effect before
    // the second receiver's turn.
    EXPECT_EQ(s.second->entries.size(), 0u) << "the event was withdrawn with its state";
    EXPECT_EQ(s.h.State(), "Idle");
    EXPECT_FLOAT_EQ(s.h.Time(), 0.0f);
}

TEST(AnimatorEvents, EveryReceiverOfTheObjectHearsEachEventInComponentOrder) {
    SwingInOneUpdate s;
    std::vector<std::string> order;
    s.h.log->onEvent = [&](const AnimationEvent&) { order.push_back("first"); };
    s.second->onEvent = [&](const AnimationEvent&) { order.push_back("second"); };
    s.h.engine.Frame();
    // Both receivers hear one event before the next is raised: four events times two receivers.
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second", "first", "second", "first", "second",
                                               "first", "second"}));
}

// Swaps the controller from inside the event call, while the animator is still working through the
// old controller's events. It needs an animator on its own object, and the replacement set before
// the first event.
class ReplacesController : public Component, public AnimationEventReceiver {
public:
    std::shared_ptr<const AnimatorController> next;
    int calls = 0;
    void OnAnimationEvent(const AnimationEvent&) override {
        ++calls;
        gameObject().GetComponent<Animator>()->SetController(next);
    }
};

TEST(AnimatorEvents, ReceiverReplacingTheControllerMidEventIsSafe) {
    SwingInOneUpdate s;
    auto& replacer = s.h.object->AddComponent<ReplacesController>();
    replacer.next = MonsterController();
    s.h.engine.Frame();
    // The other three events of the step belonged to the old controller and are dropped; the new
    // one starts in Idle, which has none.
    EXPECT_EQ(replacer.calls, 1);
    EXPECT_EQ(s.h.State(), "Idle");
    EXPECT_TRUE(s.h.animator->HasParameter("Die"));
    s.h.engine.RunFrames(2);
}

}  // namespace
}  // namespace platform
