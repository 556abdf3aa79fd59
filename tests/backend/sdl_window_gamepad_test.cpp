// Gamepads coming and going while the window is open, and one already plugged in when it opens,
// through SDL's virtual pads: the window opens and closes them itself, and their buttons reach the
// game the way a real pad's do.

#include "backend/sdl/sdl_window.h"
#include "platform/engine.h"
#include "platform/input/input_system.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace kaltor::sdl {
namespace {

class WindowGamepads : public ::testing::Test {
protected:
    void SetUp() override {
        // SDL hears a pad's presses only while one of its windows has the keyboard, and an
        // offscreen window never gets it.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        // Pads can be plugged in before the window starts SDL's gamepad support.
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0) << SDL_GetError();
    }
    void TearDown() override {
        if (hand) SDL_JoystickClose(hand);
        if (plugged >= 0) SDL_JoystickDetachVirtual(plugged);
        window.reset();
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
        SDL_ResetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS);
    }
    void OpenWindow() {
        std::string error;
        WindowOptions options;
        options.offscreen = true;
        window = SdlWindow::Open(options, error);
        if (!window) GTEST_SKIP() << "no window can be made offscreen here: " << error;
    }
    void PlugIn() {
        plugged = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                            SDL_CONTROLLER_BUTTON_MAX, 0);
        ASSERT_GE(plugged, 0) << SDL_GetError();
        // The test's own hold on the pad, to press its buttons.
        hand = SDL_JoystickOpen(plugged);
        ASSERT_NE(hand, nullptr) << SDL_GetError();
    }
    void PullOut() {
        SDL_JoystickClose(hand);
        hand = nullptr;
        SDL_JoystickDetachVirtual(plugged);
        plugged = -1;
    }
    void Turn() {
        window->PumpEvents(input);
        engine.Frame();
    }

    platform::Engine engine;
    platform::InputSystem& input = engine.AddSystem<platform::InputSystem>();
    std::unique_ptr<SdlWindow> window;
    int plugged = -1;
    SDL_Joystick* hand = nullptr;
};

TEST_F(WindowGamepads, APadPluggedInWhilePlayingIsOpenedAndClosedAgain) {
    OpenWindow();
    if (!window) return;
    Turn();
    ASSERT_EQ(window->openPads(), 0);
    PlugIn();
    Turn();
    EXPECT_EQ(window->openPads(), 1);
    SDL_JoystickSetVirtualButton(hand, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED);
    SDL_JoystickSetVirtualAxis(hand, SDL_CONTROLLER_AXIS_LEFTX, SDL_JOYSTICK_AXIS_MAX);
    Turn();
    EXPECT_TRUE(input.GetKey("Return"));
    EXPECT_EQ(input.gamepadStick(), platform::Vec2(1.0f, 0.0f));

    PullOut();
    Turn();
    EXPECT_EQ(window->openPads(), 0);
    EXPECT_FALSE(input.GetKey("Return"));
    EXPECT_EQ(input.gamepadStick(), platform::Vec2(0.0f));
}

// Its arrival was announced before the window listened: the window finds it when it opens.
TEST_F(WindowGamepads, APadPluggedInBeforeTheWindowOpensIsOpenedWithIt) {
    PlugIn();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    OpenWindow();
    if (!window) return;
    EXPECT_EQ(window->openPads(), 1);
    Turn();
    EXPECT_EQ(window->openPads(), 1) << "its own arrival event must not open it a second time";
    SDL_JoystickSetVirtualButton(hand, SDL_CONTROLLER_BUTTON_DPAD_DOWN, SDL_PRESSED);
    Turn();
    EXPECT_TRUE(input.GetKeyDown("Down"));
}

}  // namespace
}  // namespace kaltor::sdl
