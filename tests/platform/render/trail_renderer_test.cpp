/*
 * Runs real engine frames on an object that carries a trail, then reads both the trail's own
 * points and the trail items the backend was given. Together the cases cover how points are added,
 * spaced, aged out and forgotten. Frames last a sixtieth of a second, so the expected counts
 * follow from frame arithmetic.
 */
#include "platform/render/trail_renderer.h"

#include "render_test_rig.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

using testing::RenderRig;

// Moves one unit along x every frame.
class Runner : public Component {
public:
    void LateUpdate() override { transform().Translate(Vec3(1, 0, 0)); }
};

TEST(TrailPoints, OldPointsAreDroppedAfterTheirLifetime) {
    RenderRig rig;
    GameObject& o = rig.Object("dash");
    o.AddComponent<Runner>();
    TrailRenderer& trail = o.AddComponent<TrailRenderer>();
    trail.lifetime = 0.5f;  // 30 frames
    rig.engine.RunFrames(100);
    // Of 100 frames' points the last 30 are left, aged 0 to 29 frames. They lie one unit apart,
    // which puts the oldest 29 units behind.
    ASSERT_EQ(trail.points().size(), 30u);
    EXPECT_EQ(trail.points().back().position, o.transform().position());
    EXPECT_EQ(trail.points().front().position, o.transform().position() - Vec3(29, 0, 0));
    EXPECT_LT(rig.engine.time().timeExact() - trail.points().front().time, 0.5);

    auto drawn = rig.screen->ItemsOf(RenderKind::Trail);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0]->points.size(), 30u);
    EXPECT_EQ(drawn[0]->points.front(), trail.points().front().position) << "oldest first";

    trail.emitting = false;
    // After 29 frames the newest point is 29/60 s old, just under 0.5; one more frame reaches the
    // lifetime and empties the trail.
    rig.engine.RunFrames(29);
    EXPECT_EQ(trail.points().size(), 1u);
    rig.engine.Frame();
    EXPECT_TRUE(trail.points().empty());
    EXPECT_TRUE(rig.screen->ItemsOf(RenderKind::Trail).empty());
}

TEST(TrailPoints, RestingOrPausedTrailDoesNotPileUp) {
    RenderRig rig;
    GameObject& o = rig.Object("sword");
    TrailRenderer& trail = o.AddComponent<TrailRenderer>();
    rig.engine.RunFrames(10);
    EXPECT_EQ(trail.points().size(), 1u) << "a resting object keeps one point";
    rig.engine.time().SetTimeScale(0);
    // Scaled time stands still here, so no point can expire and the count stays down only if none
    // are added.
    rig.engine.RunFrames(500);
    EXPECT_LE(trail.points().size(), 1u);
}

TEST(TrailPoints, MinimumDistanceThinsThePoints) {
    RenderRig rig;
    GameObject& o = rig.Object("dash");
    o.AddComponent<Runner>();
    TrailRenderer& trail = o.AddComponent<TrailRenderer>();
    trail.lifetime = 10;
    trail.minVertexDistance = 2.5f;
    rig.engine.RunFrames(30);
    ASSERT_GE(trail.points().size(), 2u);
    for (size_t i = 1; i < trail.points().size(); ++i)
        EXPECT_GE(Distance(trail.points()[i].position, trail.points()[i - 1].position), 2.5f);
    // At one unit a frame, 2.5 is first passed after three frames: points at x = 1, 4, ... 28 make
    // ten.
    EXPECT_EQ(trail.points().size(), 10u);
}

TEST(TrailPoints, ReactivatedTrailStartsFresh) {
    RenderRig rig;
    GameObject& o = rig.Object("arrow");
    o.AddComponent<Runner>();
    TrailRenderer& trail = o.AddComponent<TrailRenderer>();
    rig.engine.RunFrames(10);
    o.SetActive(false);
    // Points kept from before the switch-off would draw a streak across this jump.
    o.transform().SetPosition(Vec3(-100, 0, 0));  // back to the pool and out again
    o.SetActive(true);
    rig.engine.Frame();
    ASSERT_EQ(trail.points().size(), 1u);
    EXPECT_EQ(trail.points().front().position, Vec3(-99, 0, 0));
}

}  // namespace
}  // namespace platform
