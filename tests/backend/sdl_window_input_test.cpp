// The window's input while a loss of focus pauses the game: nothing the player does in the
// background may reach the game, neither while it is paused nor queued up for the first frame after
// it, and nothing held before the pause may stay held after it.

#include "backend/sdl/sdl_window.h"
#include "platform/engine.h"
#include "platform/input/input_system.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace kaltor::sdl {
namespace {

using platform::Vec2;

class PausedWindowInput : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        WindowOptions options;
        options.offscreen = true;
        window = SdlWindow::Open(options, error);
        if (!window) GTEST_SKIP() << "no window can be made offscreen here: " << error;
        Turn();  // whatever the driver queued at start
    }
    // One turn of the main loop: events in, then a logic frame unless the game is paused.
    void Turn(bool logic = true) {
        window->PumpEvents(input);
        if (logic) engine.Frame();
    }
    // Away from the window: focus goes, the player moves and clicks in the background over a few
    // paused turns, and focus comes back.
    void ClickInTheBackground(Vec2 at) {
        window->SimulateFocus(false);
        Turn(false);
        for (int i = 0; i < 3; ++i) {
            window->SimulateMouseMove(at + Vec2(static_cast<float>(i), 0.0f));
            window->SimulateMouseButton(at, true);
            window->SimulateMouseButton(at, false);
            Turn(false);
        }
        window->SimulateFocus(true);
        Turn();
    }

    // Where a window point lands in the game's drawable pixels.
    Vec2 Pixels(Vec2 windowPoint) const {
        return windowPoint * window->drawableSize() / window->windowSize();
    }

    platform::Engine engine;
    platform::InputSystem& input = engine.AddSystem<platform::InputSystem>();
    std::unique_ptr<SdlWindow> window;
};

TEST_F(PausedWindowInput, MovesAndClicksWhilePausedNeverArrive) {
    window->SimulateMouseMove({10, 10});
    Turn();
    const Vec2 before = input.mousePosition();
    ClickInTheBackground({200, 300});
    EXPECT_TRUE(input.pointerEvents().empty()) << "events queued while paused arrived after it";
    EXPECT_FALSE(input.GetMouseButtonDown(0));
    EXPECT_FALSE(input.GetMouseButton(0));
    EXPECT_EQ(input.mousePosition(), before);
    EXPECT_FALSE(window->inputHeld());

    // After the pause input flows again.
    window->SimulateMouseMove({50, 60});
    Turn();
    EXPECT_EQ(input.mousePosition(), Pixels({50, 60}));
    window->SimulateMouseButton({50, 60}, true);
    Turn();
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    EXPECT_EQ(input.pointerEvents().size(), 1u);
}

// The move before the loss of focus is the player's while playing; the one after it is not, even
// when both are read in the same turn.
TEST_F(PausedWindowInput, OnlyEventsAfterTheLossOfFocusAreDropped) {
    window->SimulateMouseMove({30, 40});
    window->SimulateFocus(false);
    window->SimulateMouseMove({90, 90});
    Turn(false);
    EXPECT_TRUE(window->inputHeld());
    window->SimulateFocus(true);
    Turn();
    EXPECT_EQ(input.mousePosition(), Pixels({30, 40}));
}

// A press made while playing and let go in the background ends: the game does not see the button
// held for ever after the pause.
TEST_F(PausedWindowInput, AReleaseDuringThePauseStillLetsGo) {
    window->SimulateMouseButton({20, 20}, true);
    Turn();
    ASSERT_TRUE(input.GetMouseButton(0));
    window->SimulateFocus(false);
    window->SimulateMouseButton({20, 20}, false);
    Turn(false);
    window->SimulateFocus(true);
    Turn();
    EXPECT_FALSE(input.GetMouseButton(0));
    EXPECT_TRUE(input.GetMouseButtonUp(0));
}

// With pausing turned off the game plays on in the background and keeps the pointer.
TEST_F(PausedWindowInput, NothingIsDroppedWhenFocusLossDoesNotPause) {
    window->SetPausesOnFocusLoss([] { return false; });
    window->SimulateFocus(false);
    window->SimulateMouseMove({70, 80});
    Turn();
    EXPECT_FALSE(window->inputHeld());
    EXPECT_EQ(input.mousePosition(), Pixels({70, 80}));
}

}  // namespace
}  // namespace kaltor::sdl
