/*
 * Runs tweens through an engine and checks the values they write, when they start and end, and
 * what happens to them when they are killed or lose their owner. A tween reads its start through a
 * getter, writes through a setter and belongs to an object, while the returned handle lets a test
 * adjust, watch or kill it. Nothing moves until the system's update inside a frame, so the tests
 * count frames of 1/60 s against durations and delays. The last tests check the easing curves
 * directly, without an engine.
 */
#include "platform/animation/tween_system.h"

#include <gtest/gtest.h>

#include <cmath>

namespace platform {
namespace {

// An engine with a tween system and one object carrying a float the tweens move.
struct TweenFixture : ::testing::Test {
    // Both references are bound to things the engine owns, so they are valid only as long as the
    // engine member.
    TweenFixture() : tweens(engine.AddSystem<TweenSystem>()), object(engine.scene().CreateObject("panel")) {}

    // Starts a tween on the fixture's float, owned by the fixture's object. It does not stop an
    // earlier one, so two fades can run on the same float at once.
    TweenHandle Fade(float target, float duration) {
        return tweens.To<float>(
            object.ref(), [this] { return value; }, [this](const float& v) { value = v; }, target, duration);
    }

    // Must stay declared before the two references, because members are initialised in order of
    // declaration and both are obtained from the engine.
    Engine engine;
    TweenSystem& tweens;
    GameObject& object;
    float value = 0;
};

using TweenSystemTest = TweenFixture;

TEST_F(TweenSystemTest, ReachesItsExactTargetAtItsDuration) {
    value = 0.7f;  // 0.7 + (0.1 - 0.7) * 1 rounds to 0.100000024 in float
    TweenHandle h = Fade(0.1f, 0.5f);
    // 29 of 30 frames give 0.7 - 0.6 * 0.967 = 0.12, close to the target but not there yet.
    engine.RunFrames(29);
    EXPECT_TRUE(h.IsActive());
    EXPECT_GT(value, 0.1f);
    EXPECT_LT(value, 0.2f);
    engine.Frame();  // 30 frames: 0.5 s
    EXPECT_EQ(value, 0.1f) << "the target itself, not a lerp that rounds near it";
    EXPECT_FALSE(h.IsActive());
    EXPECT_EQ(tweens.activeCount(), 0u);
    // A value the tween would not produce itself, so any late write would show.
    value = 3;
    engine.RunFrames(5);
    EXPECT_EQ(value, 3.0f) << "a finished tween writes nothing more";
}

// The start value belongs to the moment the delay ends, not to the moment of creation, so a tween
// joins on smoothly to whatever moved the value in the meantime.
TEST_F(TweenSystemTest, StartValueIsReadWhenTheTweenStartsAfterItsDelay) {
    value = 0;
    TweenHandle h = Fade(1, 0.5f).SetDelay(0.26f);
    engine.RunFrames(10);
    EXPECT_EQ(value, 0.0f);
    value = 0.5f;         // moved by something else during the delay
    engine.RunFrames(5);  // 0.25 s
    EXPECT_EQ(value, 0.5f) << "nothing is written during the delay";
    engine.Frame();  // 0.2667 s: starts with the rest of the frame
    // Frame 16 ends at 0.2667 s, 0.0067 s past the delay, which gives 0.5 + 0.5 * 0.0133 = 0.5067.
    // A start value taken at creation would give 0.0133 instead.
    EXPECT_NEAR(value, 0.5f + 0.5f * (16 * kLogicalFrameSeconds - 0.26) / 0.5, 1e-4);
    engine.RunFrames(29);  // 0.75 s
    EXPECT_TRUE(h.IsActive());
    engine.Frame();  // 0.7667 s >= 0.26 + 0.5
    EXPECT_FALSE(h.IsActive());
    EXPECT_EQ(value, 1.0f);
}

TEST_F(TweenSystemTest, OutBackOvershootsAndInSineTrailsLinear) {
    float linear = 0, inSine = 0, outBack = 0;
    // The parameter is itself a reference, so the lambdas bind to the caller's float and stay
    // valid after this helper returns. The float must live as long as frames are run.
    auto make = [&](float& v, Ease e) {
        tweens
            .To<float>(
                object.ref(), [&v] { return v; }, [&v](const float& x) { v = x; }, 1.0f, 1.0f)
            .SetEase(e);
    };
    make(linear, Ease::Linear);
    make(inSine, Ease::InSine);
    make(outBack, Ease::OutBack);
    float highest = 0;
    // Stops at frame 59, because at the end both curves reach 1 and the strict comparison would
    // fail.
    for (int frame = 1; frame < 60; ++frame) {
        engine.Frame();
        EXPECT_LT(inSine, linear) << "frame " << frame;
        highest = std::max(highest, outBack);
    }
    EXPECT_GT(highest, 1.05f) << "out-back goes past the target";
    EXPECT_LT(highest, 1.11f);
    engine.Frame();
    EXPECT_EQ(outBack, 1.0f);
    EXPECT_EQ(inSine, 1.0f);
}

// SetUpdate(true) makes a tween run on unscaled time. The scaled one counts none of the pause and
// so needs its full 30 frames afterwards.
TEST_F(TweenSystemTest, UnscaledTweenRunsWhileTheGameIsPausedAndScaledOneWaits) {
    float scaled = 0, unscaled = 0;
    TweenHandle s = tweens.To<float>(
        object.ref(), [&] { return scaled; }, [&](const float& v) { scaled = v; }, 1, 0.5f);
    TweenHandle u =
        tweens
            .To<float>(
                object.ref(), [&] { return unscaled; }, [&](const float& v) { unscaled = v; }, 1, 0.5f)
            .SetUpdate(true);
    engine.time().SetTimeScale(0);
    engine.RunFrames(30);
    EXPECT_EQ(unscaled, 1.0f);
    EXPECT_FALSE(u.IsActive());
    EXPECT_EQ(scaled, 0.0f);
    EXPECT_TRUE(s.IsActive());
    engine.time().SetTimeScale(1);
    engine.RunFrames(30);
    EXPECT_EQ(scaled, 1.0f);
}

// The callback adds a tween while the system is still in its update. The new one must wait for the
// next frame, so the value is still exactly 1 at the end of the frame that completed the first.
TEST_F(TweenSystemTest, OnCompleteRunsOnceAndMayChainAnotherTween) {
    int completions = 0;
    TweenHandle second;
    Fade(1, 0.1f).OnComplete([&] {
        ++completions;
        second = Fade(0, 0.1f);
    });
    engine.RunFrames(6);  // 0.1 s
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(value, 1.0f) << "the chained tween starts with the next frame";
    EXPECT_TRUE(second.IsActive());
    engine.Frame();
    EXPECT_LT(value, 1.0f);
    engine.RunFrames(60);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(value, 0.0f);
}

// The callback destroys the owner of every tween in the test, including the one that is just
// completing, in the middle of the update. The others must end without running their own
// callbacks.
TEST_F(TweenSystemTest, OnCompleteMayDestroyTheOwnerOfOtherRunningTweens) {
    object.transform().SetLocalScale(Vec3(1));
    TweenHandle other = tweens.ScaleTo(object.transform(), Vec3(3), 1.0f);
    TweenHandle later = Fade(1, 2.0f);
    bool otherCompleted = false;
    other.OnComplete([&] { otherCompleted = true; });
    Fade(1, 0.2f).OnComplete([&] { engine.scene().Destroy(object); });
    engine.RunFrames(12);
    EXPECT_FALSE(other.IsActive()) << "its owner is gone";
    EXPECT_FALSE(later.IsActive());
    // Together with the first 12 frames this makes 2.2 s, beyond the durations of both remaining
    // tweens, so a completion that was only late would be seen.
    engine.RunFrames(120);
    EXPECT_FALSE(otherCompleted) << "a tween whose owner died does not complete";
    EXPECT_EQ(tweens.activeCount(), 0u);
}

// A plain Kill leaves the value where it is and skips OnComplete, while Kill(true) writes the
// target and runs OnComplete within the call. A tween that is already dead does neither.
TEST_F(TweenSystemTest, KillStopsWhereItIsOrCompletes) {
    int completions = 0;
    TweenHandle h = Fade(1, 1.0f).OnComplete([&] { ++completions; });
    engine.RunFrames(30);
    float held = value;
    h.Kill();
    EXPECT_FALSE(h.IsActive());
    engine.RunFrames(60);
    EXPECT_EQ(value, held);
    EXPECT_EQ(completions, 0);
    h.Kill(true);  // already dead: nothing happens
    EXPECT_EQ(completions, 0);

    TweenHandle c = Fade(5, 1.0f).OnComplete([&] { ++completions; });
    engine.RunFrames(3);
    c.Kill(true);
    EXPECT_EQ(value, 5.0f);
    EXPECT_EQ(completions, 1);
    engine.RunFrames(60);
    EXPECT_EQ(completions, 1);

    // A handle that refers to no tween accepts the same calls, chained ones included, and does
    // nothing, so callers need no check first.
    TweenHandle none;
    none.Kill();
    EXPECT_FALSE(none.IsActive());
    none.SetEase(Ease::OutBack).OnComplete([] {});
}

// The tween is still in its 5 s delay and has not read a start value, yet completing it must write
// the target and run the callback.
TEST_F(TweenSystemTest, KillBeforeStartWithCompleteJumpsToTheTarget) {
    value = 2;
    int completions = 0;
    TweenHandle h = Fade(4, 1.0f).SetDelay(5).OnComplete([&] { ++completions; });
    engine.RunFrames(2);
    h.Kill(true);
    EXPECT_EQ(value, 4.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenSystemTest, DestroyedOwnerKillsItsTweensAtOnce) {
    GameObject& coin = engine.scene().CreateObject("coin");
    int completions = 0;
    TweenHandle h = tweens.MoveTo(coin.transform(), Vec3(0, 5, 0), 1.0f).OnComplete([&] { ++completions; });
    engine.RunFrames(10);
    engine.scene().Destroy(coin);
    EXPECT_FALSE(h.IsActive()) << "inactive as soon as the owner is destroyed";
    // Runs to 1.5 s in all, past the tween's 1 s, to show that the completion is dropped and not
    // merely postponed.
    engine.RunFrames(80);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(tweens.activeCount(), 0u);
    GameObject& reused = engine.scene().CreateObject("reused");
    engine.RunFrames(2);
    EXPECT_EQ(reused.transform().position(), Vec3(0)) << "a reused slot is not moved by the old tween";
}

TEST_F(TweenSystemTest, KillTweensOfOneObjectLeavesOthers) {
    GameObject& other = engine.scene().CreateObject("other");
    int completions = 0;
    Fade(1, 1).OnComplete([&] { ++completions; });
    tweens.ScaleTo(object.transform(), Vec3(2), 1);
    TweenHandle kept = tweens.LocalMoveTo(other.transform(), Vec3(1, 0, 0), 1);
    engine.RunFrames(5);
    // The return value is the number of tweens stopped: the fade and the scaling, but not the move
    // that belongs to the other object.
    EXPECT_EQ(tweens.KillTweensOf(object), 2);
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(kept.IsActive());
    EXPECT_EQ(tweens.activeCount(), 1u);
    Fade(3, 1);
    // Only the new fade is counted, as the two killed earlier are gone. The flag sends it to its
    // target at once, without a frame.
    EXPECT_EQ(tweens.KillTweensOf(object, true), 1);
    EXPECT_EQ(value, 3.0f);
    tweens.KillAll();
    EXPECT_FALSE(kept.IsActive());
}

// Deactivating the owner, unlike destroying it, neither stops nor pauses its tweens.
TEST_F(TweenSystemTest, InactiveOwnerKeepsItsTweensRunning) {
    TweenHandle h = Fade(1, 0.5f);
    object.SetActive(false);
    engine.RunFrames(30);
    EXPECT_EQ(value, 1.0f);
    EXPECT_FALSE(h.IsActive());
}

TEST_F(TweenSystemTest, TransformTweensMoveWorldPositionLocalPositionAndScale) {
    GameObject& parent = engine.scene().CreateObject("parent");
    parent.transform().SetPosition(Vec3(10, 0, 0));
    parent.transform().SetLocalScale(Vec3(2));
    GameObject& child = engine.scene().CreateObject("child", &parent.transform());
    tweens.MoveTo(child.transform(), Vec3(14, 2, 0), 0.5f);
    tweens.ScaleTo(object.transform(), Vec3(2, 4, 2), 0.5f).SetEase(Ease::OutQuad);
    engine.RunFrames(15);
    // Out-quad gives 0.75 at half time, so a height going from 1 to 4 is at 3.25, where a linear
    // tween would be at 2.5.
    EXPECT_GT(object.transform().localScale().y, 3.0f) << "out-quad is past half way at half time";
    engine.RunFrames(15);
    EXPECT_EQ(child.transform().position(), Vec3(14, 2, 0));
    // The parent sits at x = 10 with scale 2, so the world target (14, 2, 0) becomes (4, 2, 0) / 2
    // in local terms.
    EXPECT_EQ(child.transform().localPosition(), Vec3(2, 1, 0)) << "a world target under a scaled parent";
    EXPECT_EQ(object.transform().localScale(), Vec3(2, 4, 2));

    tweens.LocalMoveTo(child.transform(), Vec3(-1, 0, 0), 0.25f).SetEase(Ease::InOutSine);
    engine.RunFrames(15);
    EXPECT_EQ(child.transform().localPosition(), Vec3(-1, 0, 0));
}

TEST_F(TweenSystemTest, GenericTweensMoveEveryComponent) {
    Vec2 anchor(0, 0);
    Color tint{1, 1, 1, 1};
    Vec4 rect(0);
    tweens.To<Vec2>(
        object.ref(), [&] { return anchor; }, [&](const Vec2& v) { anchor = v; }, Vec2(100, -50), 1);
    tweens.To<Color>(
        object.ref(), [&] { return tint; }, [&](const Color& c) { tint = c; }, Color{0, 0.5f, 1, 0}, 1);
    tweens.To<Vec4>(
        object.ref(), [&] { return rect; }, [&](const Vec4& v) { rect = v; }, Vec4(4), 1);
    // Half of the 1 s duration, so each component should be midway: green goes from 1 to 0.5 and
    // stands at 0.75, while blue has equal ends and must not move.
    engine.RunFrames(30);
    EXPECT_NEAR(anchor.x, 50, 1e-3);
    EXPECT_NEAR(anchor.y, -25, 1e-3);
    EXPECT_NEAR(tint.r, 0.5f, 1e-5);
    EXPECT_NEAR(tint.g, 0.75f, 1e-5);
    EXPECT_NEAR(tint.b, 1.0f, 1e-5);
    EXPECT_NEAR(tint.a, 0.5f, 1e-5);
    EXPECT_NEAR(rect.w, 2, 1e-4);
    engine.RunFrames(30);
    EXPECT_EQ(tint, (Color{0, 0.5f, 1, 0}));
    EXPECT_EQ(anchor, Vec2(100, -50));
}

// An empty owner reference means no owner and is not taken for a destroyed one, so the tween runs
// to its end. A missing getter gives an inactive handle, and the setter is then never called.
TEST_F(TweenSystemTest, OwnerlessTweenRunsToItsEndAndMissingAccessorsMakeNoTween) {
    float v = 0;
    TweenHandle h = tweens.To<float>(
        ObjectRef(), [&] { return v; }, [&](const float& x) { v = x; }, 2, 0.5f);
    engine.RunFrames(30);
    EXPECT_EQ(v, 2.0f);
    EXPECT_FALSE(h.IsActive());
    TweenHandle broken = tweens.To<float>(
        object.ref(), nullptr, [&](const float& x) { v = x; }, 9, 0.5f);
    EXPECT_FALSE(broken.IsActive());
    engine.RunFrames(30);
    EXPECT_EQ(v, 2.0f);
}

// Even with no duration the write waits for the system's update, so creating a tween never changes
// the value on the spot.
TEST_F(TweenSystemTest, ZeroDurationLandsOnTheFirstUpdate) {
    TweenHandle h = Fade(6, 0);
    EXPECT_TRUE(h.IsActive());
    EXPECT_EQ(value, 0.0f) << "nothing happens before the system's update";
    engine.Frame();
    EXPECT_EQ(value, 6.0f);
}

TEST_F(TweenSystemTest, TweensRunAfterLateUpdate) {
    struct Reader : Component {
        float* watched = nullptr;
        // Starts at -1 so that a LateUpdate that did not run cannot be mistaken for one that read
        // 0.
        float seenInLateUpdate = -1;
        void LateUpdate() override { seenInLateUpdate = *watched; }
    };
    auto& reader = object.AddComponent<Reader>();
    reader.watched = &value;
    // A zero duration makes the whole jump fall in one frame, which shows clearly on which side of
    // LateUpdate the tween wrote.
    Fade(1, 0);
    engine.Frame();
    EXPECT_EQ(reader.seenInLateUpdate, 0.0f);
    EXPECT_EQ(value, 1.0f);
}

struct EaseCase {
    Ease ease;
    const char* label;
    float middle;  // value at 0.5
};

class TweenEase : public ::testing::TestWithParam<EaseCase> {};

// The ends are compared with a tolerance because some curves go through rounded arithmetic.
// Progress outside 0 to 1 must give exactly the same result as the nearer end.
TEST_P(TweenEase, MapsEndsToEndsAndHalfToItsKnownValue) {
    const EaseCase c = GetParam();
    EXPECT_NEAR(ApplyEase(c.ease, 0), 0.0f, 1e-6f);
    EXPECT_NEAR(ApplyEase(c.ease, 1), 1.0f, 1e-6f);
    EXPECT_NEAR(ApplyEase(c.ease, 0.5f), c.middle, 1e-5f);
    EXPECT_EQ(ApplyEase(c.ease, -1), ApplyEase(c.ease, 0)) << "progress is clamped";
    EXPECT_EQ(ApplyEase(c.ease, 2), ApplyEase(c.ease, 1));
}

// The sine cases are taken at a quarter of pi: 1 - cos gives 0.2929 for the in curve and sin gives
// 0.7071 for the out curve. The in-out curves are symmetric and pass through 0.5.
INSTANTIATE_TEST_SUITE_P(
    Tween, TweenEase,
    ::testing::Values(EaseCase{Ease::Linear, "Linear", 0.5f},
                      EaseCase{Ease::InSine, "InSine", 1 - std::cos(0.25f * 3.14159265f)},
                      EaseCase{Ease::OutSine, "OutSine", std::sin(0.25f * 3.14159265f)},
                      EaseCase{Ease::InOutSine, "InOutSine", 0.5f}, EaseCase{Ease::InQuad, "InQuad", 0.25f},
                      EaseCase{Ease::OutQuad, "OutQuad", 0.75f}, EaseCase{Ease::InOutQuad, "InOutQuad", 0.5f},
                      // 1 + 2.70158 * (-0.125) + 1.70158 * 0.25
                      EaseCase{Ease::OutBack, "OutBack", 1.0876975f}),
    [](const ::testing::TestParamInfo<EaseCase>& info) { return std::string(info.param.label); });

// Samples the curve in steps of 0.001 to find its peak, which lies near 0.58. The overshoot is a
// property of the curve, so a tween using it does write values beyond its target on the way.
TEST(TweenEaseShape, OutBackPeaksAboutTenPercentOver) {
    float highest = 0;
    for (int i = 0; i <= 1000; ++i) highest = std::max(highest, ApplyEase(Ease::OutBack, i / 1000.0f));
    EXPECT_NEAR(highest, 1.0998f, 1e-3f);
}

}  // namespace
}  // namespace platform
