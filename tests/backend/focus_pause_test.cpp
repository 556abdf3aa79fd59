// The window in the background: logic holds and the sound goes silent, the volume the game had comes
// back, resuming brings no burst of catch-up frames, and the setting lives in the profile.

#include "backend/sdl/focus_pause.h"
#include "backend/sdl/sdl_window.h"

#include "platform/engine.h"
#include "platform/input/input_system.h"
#include "platform/prefs/memory_pref_store.h"

#include <gtest/gtest.h>

#include <string>

namespace kaltor::sdl {
namespace {

constexpr double kFrame = 1.0 / 60.0;

class FocusPauseTest : public ::testing::Test {
protected:
    std::unique_ptr<platform::PrefStore> prefs = platform::MakeMemoryPrefStore();
    FocusPause focus{[this] { return prefs->GetInt(kPauseOnFocusLossKey, kPauseOnFocusLossDefault) != 0; }};
};

TEST_F(FocusPauseTest, OnByDefaultItSilencesAndRestoresTheGamesVolume) {
    EXPECT_TRUE(focus.runLogic());
    EXPECT_EQ(focus.FocusLost(0.8f), 0.0f);
    EXPECT_FALSE(focus.runLogic());
    EXPECT_EQ(focus.FocusGained(), 0.8f);
    EXPECT_TRUE(focus.runLogic());
}

TEST_F(FocusPauseTest, ARepeatedLossKeepsTheVolumeToRestore) {
    ASSERT_EQ(focus.FocusLost(0.6f), 0.0f);
    EXPECT_EQ(focus.FocusLost(0.0f), std::nullopt) << "the silence must not become the saved volume";
    EXPECT_EQ(focus.FocusGained(), 0.6f);
    EXPECT_EQ(focus.FocusGained(), std::nullopt) << "a second gain changes nothing";
}

TEST_F(FocusPauseTest, TurnedOffInTheProfileTheGamePlaysOn) {
    prefs->SetInt(kPauseOnFocusLossKey, 0);
    EXPECT_EQ(focus.FocusLost(1.0f), std::nullopt);
    EXPECT_TRUE(focus.runLogic());
    EXPECT_EQ(focus.FocusGained(), std::nullopt);
    // The setting is read at every loss: turning it back on applies at the next one.
    prefs->SetInt(kPauseOnFocusLossKey, 1);
    EXPECT_EQ(focus.FocusLost(1.0f), 0.0f);
    EXPECT_FALSE(focus.runLogic());
}

TEST_F(FocusPauseTest, AGainWithoutALossChangesNothing) {
    EXPECT_EQ(focus.FocusGained(), std::nullopt);
    EXPECT_TRUE(focus.runLogic());
}

TEST(LogicFramePacerTest, KeepsSixtyHertzAndCatchesUpOnlyAFewFrames) {
    LogicFramePacer pacer(kFrame);
    EXPECT_EQ(pacer.FramesDue(kFrame * 0.6, true), 0);
    EXPECT_EQ(pacer.FramesDue(kFrame * 0.6, true), 1) << "time below a frame is carried over";
    EXPECT_EQ(pacer.FramesDue(kFrame * 3, true), 3);
    EXPECT_EQ(pacer.FramesDue(2.0, true), LogicFramePacer::kMaxCatchUpFrames) << "a stall races";
    EXPECT_EQ(pacer.FramesDue(kFrame * 0.5, true), 0) << "the rest of the stall was not forgotten";
}

TEST(LogicFramePacerTest, ResumingAfterAPauseBringsNoBurst) {
    LogicFramePacer pacer(kFrame);
    EXPECT_EQ(pacer.FramesDue(kFrame * 0.9, true), 0);  // almost a frame owed when the pause starts
    for (int i = 0; i < 50; ++i) EXPECT_EQ(pacer.FramesDue(0.1, false), 0);
    // The paused loop sleeps up to 0.1 s between turns; the turn that resumes must not run that
    // time as six frames at once.
    EXPECT_EQ(pacer.FramesDue(0.1, true), 0) << "time spent paused was run as catch-up frames";
    EXPECT_EQ(pacer.FramesDue(kFrame * 0.5, true), 0) << "time owed before the pause was kept";
    EXPECT_EQ(pacer.FramesDue(kFrame * 0.6, true), 1);
}

// The desktop's focus events reach the window's focus flag through the same path as a player's.
TEST(WindowFocusTest, FocusEventsFromTheDesktopReachTheWindow) {
    std::string error;
    WindowOptions options;
    options.offscreen = true;
    auto window = SdlWindow::Open(options, error);
    if (!window) GTEST_SKIP() << "no window can be made offscreen here: " << error;
    platform::Engine engine;
    auto& input = engine.AddSystem<platform::InputSystem>();
    ASSERT_TRUE(window->focused());
    window->SimulateFocus(false);
    ASSERT_TRUE(window->PumpEvents(input));
    EXPECT_FALSE(window->focused());
    window->SimulateFocus(true);
    ASSERT_TRUE(window->PumpEvents(input));
    EXPECT_TRUE(window->focused());
}

}  // namespace
}  // namespace kaltor::sdl
