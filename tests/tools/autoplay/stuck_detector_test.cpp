/*
 * Feeds StuckDetector a simulated walk at 60 frames a second and checks when it reports a hero who
 * makes no headway. The detector keeps state between updates, so each scenario has its own
 * instance unless the carry-over is the point.
 */
#include "tools/autoplay/stuck_detector.h"

#include <gtest/gtest.h>

namespace kaltor::autoplay {
namespace {

using platform::Vec3;
constexpr float kFrame = 1.0f / 60;

// Frames until the detector first reports, or -1 within `frames`.
int FramesUntilStuck(StuckDetector& d, int frames, float speedPerFrame, bool steering = true) {
    Vec3 hero(0.0f);
    const Vec3 heading(0, 0, 100);
    for (int i = 0; i < frames; ++i) {
        // The update comes before the step, so two seconds without progress, 2 * 60 = 120 updates,
        // end at about index 119.
        if (d.Update(hero, heading, steering, kFrame)) return i;
        hero.z += speedPerFrame;
    }
    return -1;
}

TEST(AutoplayStuck, AHeroGettingNowhereForTwoSecondsIsStuck) {
    StuckDetector d;
    const int frame = FramesUntilStuck(d, 600, 0);
    EXPECT_GE(frame, 119);
    EXPECT_LE(frame, 121);
    // Reported once; the watch starts again.
    EXPECT_EQ(FramesUntilStuck(d, 60, 0), -1);
}

TEST(AutoplayStuck, WalkingOnOrStandingStillOnPurposeIsNot) {
    StuckDetector walking;
    EXPECT_EQ(FramesUntilStuck(walking, 600, 0.1f), -1);
    StuckDetector crawling;  // 0.2 a second: less than 0.5 in two seconds
    EXPECT_GE(FramesUntilStuck(crawling, 600, 0.2f / 60), 0);
    StuckDetector idle;
    EXPECT_EQ(FramesUntilStuck(idle, 600, 0, false), -1);
}

TEST(AutoplayStuck, SidestepIsAcrossTheWay) {
    const Vec3 forward(0, 0, 1);
    EXPECT_EQ(Sidestep(forward, true), Vec3(-1, 0, 0));
    EXPECT_EQ(Sidestep(forward, false), Vec3(1, 0, 0));
}

}  // namespace
}  // namespace kaltor::autoplay
