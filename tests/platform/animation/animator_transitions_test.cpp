/*
 * Checks when an animator changes state and how the frame's time is shared out when it does. Each
 * test sets bools or triggers on an AnimatedObject, runs frames and reads the state and its
 * normalised time, with frame counts picked to fall just before and just after a state's end. The
 * parameterised test at the end builds a controller of two states and one transition, so that a
 * single condition alone decides the outcome.
 */
#include "animation_test_support.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

using testing::AnimatedObject;
using testing::HeroController;
using testing::kFrame;
using testing::MonsterController;

// The transition is decided before time is added, so the new state receives the full frame:
// 0.01667 s of a 0.8 s state is 0.0208.
TEST(AnimatorTransitions, RunBoolSwitchesStatesInTheFrameItIsSet) {
    AnimatedObject m(MonsterController());
    EXPECT_EQ(m.State(), "Idle") << "the default state is current before the first update";
    m.engine.RunFrames(3);
    m.animator->SetBool("Run", true);
    m.engine.Frame();
    EXPECT_EQ(m.State(), "Run");
    EXPECT_NEAR(m.Time(), kFrame / 0.8, 1e-6) << "the new state gets the whole frame";
    m.engine.RunFrames(5);
    EXPECT_EQ(m.State(), "Run");
    m.animator->SetBool("Run", false);
    m.engine.Frame();
    EXPECT_EQ(m.State(), "Idle");
}

// A trigger is a flag and not a counter, and taking the transition clears it. The 120 frames are 2
// s, long enough for a second attack of 0.51 s to show up in the count of hits.
TEST(AnimatorTransitions, TriggerIsConsumedByTheTransitionThatUsesIt) {
    AnimatedObject m(MonsterController());
    m.animator->SetTrigger("Attack");
    m.animator->SetTrigger("Attack");  // setting twice still means one attack
    m.engine.Frame();
    EXPECT_EQ(m.State(), "Attack");
    EXPECT_FALSE(m.animator->IsTriggerSet("Attack"));
    m.engine.RunFrames(120);
    EXPECT_EQ(m.State(), "Idle");
    int hits = 0;
    for (const auto& e : m.log->entries) hits += e.name == "Hit";
    EXPECT_EQ(hits, 1) << "one trigger, one attack";
}

TEST(AnimatorTransitions, TriggerWaitsForAStateThatUsesItUnlessReset) {
    AnimatedObject m(MonsterController());
    m.animator->SetTrigger("Attack");
    m.engine.Frame();
    m.engine.RunFrames(10);
    // Attack has no transition on the trigger: it stays set and starts the next attack from Idle.
    m.animator->SetTrigger("Attack");
    // Frame 31 takes two transitions, from Attack to Idle and on to Attack again. The 0.0067 s
    // left over gives a normalised time of about 0.013, hence the limit of 0.05.
    m.engine.RunFrames(20);  // frame 31: the first attack ends
    EXPECT_EQ(m.State(), "Attack");
    EXPECT_FALSE(m.animator->IsTriggerSet("Attack"));
    EXPECT_LT(m.Time(), 0.05f) << "the queued attack began as the first one ended";

    m.animator->SetTrigger("Attack");
    m.animator->ResetTrigger("Attack");
    // The second attack began at 0.51 s and ends at 1.02 s, and these frames lead to 1.18 s. Had
    // the trigger stayed set, a third attack would still be running at the check.
    m.engine.RunFrames(40);
    EXPECT_EQ(m.State(), "Idle") << "a reset trigger starts nothing";
}

// The frame in which a state ends is split between the old state and the new one. Without that,
// each transition would lose part of a frame.
TEST(AnimatorTransitions, ExitTimeLeavesAtTheEndOfThePassAndCarriesTheRest) {
    AnimatedObject m(MonsterController());
    m.animator->SetTrigger("Attack");
    m.engine.RunFrames(30);  // 0.5 s of a 0.51 s attack
    EXPECT_EQ(m.State(), "Attack");
    m.engine.Frame();
    EXPECT_EQ(m.State(), "Idle");
    // 31 frames are 0.5167 s: what is left after 0.51 s is already played in Idle.
    EXPECT_NEAR(m.Time(), 31 * kFrame - 0.51, 1e-5);
}

// Clearing the bool only allows the exit; the looping state still plays its current pass to the
// end. Frame 26 is at 0.985 of the pass and frame 27 goes beyond 1.
TEST(AnimatorTransitions, LoopingExitTimeWaitsForTheEndOfTheCurrentPass) {
    AnimatedObject h(HeroController());
    h.animator->SetBool("Attacking", true);
    h.engine.RunFrames(10);
    EXPECT_EQ(h.State(), "Swing");
    h.animator->SetBool("Attacking", false);
    h.engine.RunFrames(16);  // frame 26: 0.433 s of a 0.44 s pass
    EXPECT_EQ(h.State(), "Swing") << "the swing is finished before going idle";
    h.engine.Frame();
    EXPECT_EQ(h.State(), "Idle");

    // The exit comes round each pass: released in the second pass, it waits for 2.0.
    h.animator->SetBool("Attacking", true);
    // The end of the first pass goes by while the bool is still set, so that exit is not taken.
    // The next one is at 0.88 s, between frame 52 at 0.867 s and frame 53 at 0.883 s.
    h.engine.RunFrames(30);  // 0.5 s into the swing, second pass
    h.animator->SetBool("Attacking", false);
    h.engine.RunFrames(22);  // 0.867 s < 0.88 s
    EXPECT_EQ(h.State(), "Swing");
    h.engine.Frame();
    EXPECT_EQ(h.State(), "Idle");
}

TEST(AnimatorTransitions, AnyStateTransitionWinsFromEveryStateButDoesNotRestartItsTarget) {
    for (const char* from : {"Idle", "Run", "Attack"}) {
        // Each round gets a new object, so a trigger left set in one round cannot affect the next.
        AnimatedObject m(MonsterController());
        m.animator->Play(from);
        m.engine.RunFrames(2);
        m.animator->SetTrigger("Die");
        m.animator->SetTrigger("Attack");  // both open from Idle: the any-state one comes first
        m.animator->SetBool("Run", std::string(from) == "Run");
        m.engine.Frame();
        EXPECT_EQ(m.State(), "Die") << "from " << from;
        m.engine.RunFrames(30);
        float before = m.Time();
        m.animator->SetTrigger("Die");
        m.engine.Frame();
        EXPECT_EQ(m.State(), "Die");
        // A restart would put the time back to a single frame's worth, far below the value after
        // 30 frames.
        EXPECT_GT(m.Time(), before) << "Die is not restarted by a second trigger";
    }
}

// One condition, the parameter value it meets and whether the transition should follow. Only the
// value field that matches the type is used; the others are fillers. The label becomes part of the
// test's name, so it must be unique and made of letters and digits.
struct ConditionCase {
    const char* label;
    AnimatorParameterType type;
    AnimatorCondition condition;
    float floatValue;
    int intValue;
    bool boolValue;
    bool taken;
};

class AnimatorConditions : public ::testing::TestWithParam<ConditionCase> {};

// Builds a controller whose only way from A to B is the condition under test. One frame is enough,
// because a transition is taken in the frame in which its condition is found to hold.
TEST_P(AnimatorConditions, DecideTheTransition) {
    const ConditionCase& c = GetParam();
    auto controller = std::make_shared<AnimatorController>();
    controller->name = testing::FreshName("conditions");
    controller->parameters = {{"P", c.type}};
    AnimatorLayer layer;
    layer.name = "Base";
    layer.states = {{"A", 1.0f, true}, {"B", 1.0f, true}};
    layer.transitions = {{false, "A", "B", {c.condition}}};
    controller->layers = {layer};
    AnimatedObject o(controller);
    // The setter must match the declared type, since a value set through the wrong one is ignored.
    switch (c.type) {
        case AnimatorParameterType::Float:
            o.animator->SetFloat("P", c.floatValue);
            break;
        case AnimatorParameterType::Int:
            o.animator->SetInteger("P", c.intValue);
            break;
        case AnimatorParameterType::Bool:
            o.animator->SetBool("P", c.boolValue);
            break;
        case AnimatorParameterType::Trigger:
            break;
    }
    o.engine.Frame();
    EXPECT_EQ(o.State(), c.taken ? "B" : "A");
}

// Greater and Less are strict, so 0.5 against a threshold of 0.5 is not taken in either direction;
// 0.5 is exact in binary, which makes the comparison reliable. An int may be compared with a
// fractional threshold, as with 1 against 0.5.
INSTANTIATE_TEST_SUITE_P(
    Animator, AnimatorConditions,
    ::testing::Values(ConditionCase{"FloatGreaterAbove", AnimatorParameterType::Float,
                                    AnimatorCondition::Greater("P", 0.5f), 0.6f, 0, false, true},
                      ConditionCase{"FloatGreaterAtThreshold", AnimatorParameterType::Float,
                                    AnimatorCondition::Greater("P", 0.5f), 0.5f, 0, false, false},
                      ConditionCase{"FloatLessBelow", AnimatorParameterType::Float,
                                    AnimatorCondition::Less("P", 0.5f), 0.4f, 0, false, true},
                      ConditionCase{"FloatLessAtThreshold", AnimatorParameterType::Float,
                                    AnimatorCondition::Less("P", 0.5f), 0.5f, 0, false, false},
                      ConditionCase{"IntEqualsSame", AnimatorParameterType::Int,
                                    AnimatorCondition::Equals("P", 3), 0, 3, false, true},
                      ConditionCase{"IntEqualsOther", AnimatorParameterType::Int,
                                    AnimatorCondition::Equals("P", 3), 0, 2, false, false},
                      ConditionCase{"IntNotEqualOther", AnimatorParameterType::Int,
                                    AnimatorCondition::NotEqual("P", 0), 0, 1, false, true},
                      ConditionCase{"IntGreaterAbove", AnimatorParameterType::Int,
                                    AnimatorCondition::Greater("P", 2), 0, 3, false, true},
                      ConditionCase{"IntGreaterAtThreshold", AnimatorParameterType::Int,
                                    AnimatorCondition::Greater("P", 2), 0, 2, false, false},
                      ConditionCase{"IntLessBelow", AnimatorParameterType::Int,
                                    AnimatorCondition::Less("P", 2), 0, 1, false, true},
                      ConditionCase{"IntGreaterFraction", AnimatorParameterType::Int,
                                    AnimatorCondition::Greater("P", 0.5f), 0, 1, false, true},
                      ConditionCase{"BoolIfNotFalse", AnimatorParameterType::Bool,
                                    AnimatorCondition::IsFalse("P"), 0, 0, false, true},
                      ConditionCase{"BoolIfNotTrue", AnimatorParameterType::Bool,
                                    AnimatorCondition::IsFalse("P"), 0, 0, true, false},
                      ConditionCase{"BoolIfTrue", AnimatorParameterType::Bool, AnimatorCondition::IsTrue("P"),
                                    0, 0, true, true}),
    [](const ::testing::TestParamInfo<ConditionCase>& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace platform
