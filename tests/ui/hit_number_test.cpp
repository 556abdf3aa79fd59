/*
 * Shows floating damage numbers through the bar manager in a real scene and steps the engine to
 * see how they rise, scale, follow the camera and end. The rig gives the canvas position of a
 * world point by the camera alone, and the tests compare the number's pivot with it. A finished
 * number is made inactive and goes back to hurtList without being destroyed, so its last colour
 * and scale can still be read.
 */
#include "ui/hit_number.h"

#include "ui/bar_rig.h"
#include "ui/bars/bar_manager.h"

#include "platform/scene/game_object.h"
#include "platform/ui/text.h"

#include <gtest/gtest.h>

namespace kaltor {
namespace {

using testing::BarRig;

struct CritTest : ::testing::Test {
    BarRig rig;
    // Declared after rig, because members are initialised in order of declaration and this one
    // reads rig.manager.
    BarManager& bars = *rig.manager;

    // Frames until the number has gone back to the manager, and its highest point over its anchor.
    struct Showing {
        int frames = 0;
        float rise = 0;
    };
    // The anchor is taken once, so the camera must stand still meanwhile. The 600-frame cap ends
    // the loop for a number that never goes back.
    Showing Follow(Crit& number, const platform::Vec3& world) {
        Showing s;
        platform::Vec2 anchor = rig.CanvasPointOfWorld(world) - platform::Vec2(0, 0.5f);
        while (number.gameObject().activeSelf() && s.frames < 600) {
            rig.engine.Frame();
            ++s.frames;
            s.rise = std::max(s.rise, BarRig::PivotOf(number.gameObject()).y - anchor.y);
        }
        return s;
    }
};

TEST_F(CritTest, ACriticalNumberRisesHigherAndEndsSooner) {
    struct Case {
        bool crit;
        float extra;
        float seconds;  // lifetime by the rise speed
    };
    const platform::Vec3 world(1, 0, 2);
    for (Case c : {Case{true, 0, 1 / kCritRiseSpeed}, Case{true, 15, 1 / kCritRiseSpeed},
                   Case{false, 0, 1 / kNormalRiseSpeed}, Case{false, 10, 1 / kNormalRiseSpeed}}) {
        Crit* number = c.crit ? bars.ShowHurtCrit(world, 9, c.extra) : bars.ShowHurt(world, 9, c.extra);
        ASSERT_NE(number, nullptr);
        // The base height depends on the kind and the extra comes on top. A number reused from the
        // case before must not keep that case's height.
        float expectedRise = (c.crit ? number->add2 : number->add1) + c.extra;
        EXPECT_FLOAT_EQ(number->add, expectedRise);
        Showing s = Follow(*number, world);
        double lived = s.frames * platform::kLogicalFrameSeconds;
        EXPECT_NEAR(lived, c.seconds, 1.5 * platform::kLogicalFrameSeconds) << "crit " << c.crit;
        EXPECT_NEAR(s.rise, expectedRise, 0.05f) << "crit " << c.crit;
        EXPECT_FLOAT_EQ(number->text->color.a, 0) << "invisible once done";
        EXPECT_FLOAT_EQ(number->transform().localScale().x, number->curve.Evaluate(1));
        EXPECT_FALSE(bars.hurtList.empty()) << "back among the spares";
    }
    EXPECT_LT(1 / kCritRiseSpeed, 1 / kNormalRiseSpeed);
}

TEST_F(CritTest, TheNumberStaysOverItsWorldPointWhileTheCameraMoves) {
    const platform::Vec3 world(0, 0, 0);
    Crit* number = bars.ShowHurt(world, 3, 0);
    ASSERT_NE(number, nullptr);
    rig.engine.RunFrames(5);
    // The rise turns along an arc, so the number leans a little off the vertical on its way.
    EXPECT_NEAR(BarRig::PivotOf(number->gameObject()).x, 360, 0.5f);
    rig.cameraObject->transform().Translate({3, 0, 0});
    rig.engine.Frame();
    float expectedX = rig.CanvasPointOfWorld(world).x;
    EXPECT_LT(expectedX, 350) << "the camera moved right, so the point shows further left";
    EXPECT_NEAR(BarRig::PivotOf(number->gameObject()).x, expectedX, 0.5f);
}

TEST_F(CritTest, ScaleFollowsTheCurveDuringTheRise) {
    Crit* number = bars.ShowHurt({0, 0, 0}, 3, 0);
    ASSERT_NE(number, nullptr);
    // ShowHurt has already taken one step. With this curve the scale is 0.5 plus the progress, so
    // ten steps of 0.03 lead to 0.8.
    number->curve = platform::AnimationCurve::Linear(0, 0.5f, 1, 1.5f);
    rig.engine.RunFrames(9);  // ten steps of 1.8 / 60 with the one at the start
    EXPECT_NEAR(number->transform().localScale().x, 0.5f + 10 * kNormalRiseSpeed / 60, 1e-3f);
}

TEST_F(CritTest, WithoutACameraTheNumberGoesBackAtOnce) {
    rig.cameraObject->SetActive(false);
    Crit* number = bars.ShowHurt({0, 0, 0}, 5, 0);
    ASSERT_NE(number, nullptr);
    // ShowHurt still returns the number, although it has ended before the call returns.
    EXPECT_FALSE(number->gameObject().activeSelf());
    ASSERT_EQ(bars.hurtList.size(), 1u);
    EXPECT_EQ(bars.hurtList.front().get(), number);
    EXPECT_EQ(bars.ShowHurt({0, 0, 0}, 6, 0), number) << "and is the next one shown";
}

}  // namespace
}  // namespace kaltor
