/*
 * Checks how one vibration request in milliseconds becomes a camera shake and a gamepad rumble.
 * The service reaches both through hooks, and the fixture installs hooks that write the calls
 * down. Strength grows with length up to a ceiling, and camera and pad each have their own limit
 * on duration.
 */
#include "platform/services/desktop_vibration_service.h"

#include <gtest/gtest.h>

#include <vector>

namespace platform {
namespace {

struct Shake {
    float strength;
    float seconds;
};
struct Rumble {
    float strength;
    int milliseconds;
};

class DesktopVibrationServiceTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so the hooks are set again and the lists
    // start empty.
    void SetUp() override {
        vibration.SetCameraShakeHook([this](float s, float d) { shakes.push_back({s, d}); });
        vibration.SetRumbleHook([this](float s, int ms) { rumbles.push_back({s, ms}); });
    }

    DesktopVibrationService vibration;
    std::vector<Shake> shakes;
    std::vector<Rumble> rumbles;
};

TEST_F(DesktopVibrationServiceTest, ABuzzShakesTheCameraAndRumblesThePad) {
    vibration.Vibrate(150);
    ASSERT_EQ(shakes.size(), 1u);
    ASSERT_EQ(rumbles.size(), 1u);
    // 150 ms is already enough for full strength.
    EXPECT_FLOAT_EQ(shakes[0].strength, 1.0f);
    EXPECT_FLOAT_EQ(shakes[0].seconds, 0.15f);
    EXPECT_EQ(rumbles[0].milliseconds, 150);
}

TEST_F(DesktopVibrationServiceTest, LongerBuzzesAreStrongerAndLongOnesAreCut) {
    vibration.Vibrate(30);
    vibration.Vibrate(75);
    vibration.Vibrate(5000);
    ASSERT_EQ(shakes.size(), 3u);
    EXPECT_LT(shakes[0].strength, shakes[1].strength);
    EXPECT_GT(shakes[0].strength, 0.0f);
    EXPECT_FLOAT_EQ(shakes[2].strength, 1.0f);
    EXPECT_FLOAT_EQ(shakes[2].seconds, kMaxCameraShakeMilliseconds / 1000.0f);
    EXPECT_EQ(rumbles[2].milliseconds, kMaxRumbleMilliseconds);
    // Strength has a floor: in proportion to its length, a buzz of 1 ms would be far too weak to
    // notice.
    EXPECT_FLOAT_EQ(DesktopVibrationService::StrengthFor(1), 0.2f) << "a tiny buzz is still felt";
}

TEST_F(DesktopVibrationServiceTest, DisabledOrEmptyBuzzesDoNothing) {
    vibration.Vibrate(0);
    vibration.Vibrate(-20);
    vibration.SetEnabled(false);
    EXPECT_FALSE(vibration.IsEnabled());
    vibration.Vibrate(100);
    EXPECT_TRUE(shakes.empty());
    EXPECT_TRUE(rumbles.empty());
    vibration.SetEnabled(true);
    vibration.Vibrate(100);
    // One shake, not two: the buzz refused while vibration was off is dropped, not kept for later.
    EXPECT_EQ(shakes.size(), 1u);
}

TEST(DesktopVibrationServiceHooksTest, EachHookWorksAlone) {
    DesktopVibrationService vibration;
    vibration.Vibrate(100);  // no hooks: nothing to call
    int rumbles = 0;
    // With no camera hook set, the service has to check each hook separately before it calls it.
    vibration.SetRumbleHook([&](float, int) { ++rumbles; });
    vibration.Vibrate(100);
    EXPECT_EQ(rumbles, 1);
}

}  // namespace
}  // namespace platform
