// SDL's events as the game's input, fed by hand: what each pad button presses, and that a pad
// pulled out lets go of all it held, paused or not.

#include "backend/sdl/sdl_input_translation.h"
#include "platform/engine.h"
#include "platform/input/input_system.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

namespace kaltor::sdl {
namespace {

using platform::Vec2;

constexpr SDL_JoystickID kPad = 7;
constexpr SDL_JoystickID kOtherPad = 9;

SDL_Event PadButton(SDL_JoystickID pad, SDL_GameControllerButton button, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.which = pad;
    e.cbutton.button = static_cast<Uint8>(button);
    e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
    return e;
}

SDL_Event PadAxis(SDL_JoystickID pad, SDL_GameControllerAxis axis, Sint16 value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = pad;
    e.caxis.axis = static_cast<Uint8>(axis);
    e.caxis.value = value;
    return e;
}

SDL_Event PadRemoved(SDL_JoystickID pad) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERDEVICEREMOVED;
    e.cdevice.which = pad;
    return e;
}

SDL_Event Focus(bool gained) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
    return e;
}

class InputTranslation : public ::testing::Test {
protected:
    // The events, then one frame, which applies them to what the game reads.
    void Turn(std::initializer_list<SDL_Event> events) {
        for (const SDL_Event& e : events) translation.Feed(e, input);
        engine.Frame();
    }

    platform::Engine engine;
    platform::InputSystem& input = engine.AddSystem<platform::InputSystem>();
    SdlInputTranslation translation;
};

TEST_F(InputTranslation, PadButtonsPressTheKeysThatMoveAndPressTheFocus) {
    struct Case {
        SDL_GameControllerButton button;
        const char* key;
    };
    for (const Case& c :
         {Case{SDL_CONTROLLER_BUTTON_A, "Return"}, Case{SDL_CONTROLLER_BUTTON_START, "Return"},
          Case{SDL_CONTROLLER_BUTTON_DPAD_UP, "Up"}, Case{SDL_CONTROLLER_BUTTON_DPAD_DOWN, "Down"},
          Case{SDL_CONTROLLER_BUTTON_DPAD_LEFT, "Left"}, Case{SDL_CONTROLLER_BUTTON_DPAD_RIGHT, "Right"}}) {
        SCOPED_TRACE(c.key);
        Turn({PadButton(kPad, c.button, true)});
        EXPECT_TRUE(input.GetKeyDown(c.key));
        Turn({});
        EXPECT_TRUE(input.GetKey(c.key)) << "a button held down must keep its key held";
        Turn({PadButton(kPad, c.button, false)});
        EXPECT_TRUE(input.GetKeyUp(c.key));
        EXPECT_FALSE(input.GetKey(c.key));
    }
}

TEST_F(InputTranslation, BGoesBackAndPressesNoKey) {
    Turn({PadButton(kPad, SDL_CONTROLLER_BUTTON_B, true)});
    EXPECT_TRUE(input.BackPressed());
    EXPECT_FALSE(input.anyKeyDown());
    Turn({PadButton(kPad, SDL_CONTROLLER_BUTTON_B, false)});
    EXPECT_FALSE(input.BackPressed());
}

TEST_F(InputTranslation, TheLeftStickMovesWithScreenYTurnedUp) {
    Turn({PadAxis(kPad, SDL_CONTROLLER_AXIS_LEFTX, 32767), PadAxis(kPad, SDL_CONTROLLER_AXIS_LEFTY, -32767)});
    EXPECT_EQ(input.gamepadStick(), Vec2(1.0f, 1.0f));
    // A stick resting a little off centre is still.
    Turn({PadAxis(kPad, SDL_CONTROLLER_AXIS_LEFTX, 3000), PadAxis(kPad, SDL_CONTROLLER_AXIS_LEFTY, -3000)});
    EXPECT_EQ(input.gamepadStick(), Vec2(0.0f));
}

// Pulled out mid-fight: the hero must not walk on for ever, nor the focused button stay pressed.
TEST_F(InputTranslation, APadPulledOutLetsGoOfItsStickAndButtons) {
    Turn({PadAxis(kPad, SDL_CONTROLLER_AXIS_LEFTX, -32767), PadButton(kPad, SDL_CONTROLLER_BUTTON_A, true),
          PadButton(kPad, SDL_CONTROLLER_BUTTON_DPAD_UP, true)});
    ASSERT_EQ(input.gamepadStick(), Vec2(-1.0f, 0.0f));
    ASSERT_TRUE(input.GetKey("Return"));
    ASSERT_TRUE(input.GetKey("Up"));

    Turn({PadRemoved(kPad)});
    EXPECT_EQ(input.gamepadStick(), Vec2(0.0f));
    EXPECT_TRUE(input.GetKeyUp("Return"));
    EXPECT_FALSE(input.GetKey("Return"));
    EXPECT_FALSE(input.GetKey("Up"));

    // Plugged in again, it presses as before.
    Turn({PadButton(kPad, SDL_CONTROLLER_BUTTON_A, true)});
    EXPECT_TRUE(input.GetKeyDown("Return"));
}

// Two buttons or two pads can hold one key: it is let go only with the last of them, and a pad
// pulled out leaves the other pad's stick and buttons alone.
TEST_F(InputTranslation, AKeyHeldByTwoButtonsOrPadsIsLetGoWithTheLast) {
    Turn(
        {PadButton(kPad, SDL_CONTROLLER_BUTTON_A, true), PadButton(kPad, SDL_CONTROLLER_BUTTON_START, true)});
    Turn({PadButton(kPad, SDL_CONTROLLER_BUTTON_A, false)});
    EXPECT_TRUE(input.GetKey("Return")) << "Start still holds Return";
    Turn({PadButton(kPad, SDL_CONTROLLER_BUTTON_START, false)});
    EXPECT_FALSE(input.GetKey("Return"));

    Turn({PadButton(kPad, SDL_CONTROLLER_BUTTON_A, true), PadButton(kOtherPad, SDL_CONTROLLER_BUTTON_A, true),
          PadAxis(kOtherPad, SDL_CONTROLLER_AXIS_LEFTY, 32767)});
    Turn({PadRemoved(kPad)});
    EXPECT_TRUE(input.GetKey("Return")) << "the other pad still holds A";
    EXPECT_EQ(input.gamepadStick(), Vec2(0.0f, -1.0f)) << "the other pad's stick is still pushed";
    Turn({PadRemoved(kOtherPad)});
    EXPECT_FALSE(input.GetKey("Return"));
    EXPECT_EQ(input.gamepadStick(), Vec2(0.0f));
}

// While a loss of focus pauses the game, pad presses are dropped and releases pass: a press made
// in the background never arrives, and one made before it is let go.
TEST_F(InputTranslation, APausedWindowDropsPadPressesButPassesReleasesAndRemovals) {
    Turn({PadButton(kPad, SDL_CONTROLLER_BUTTON_A, true),
          PadButton(kPad, SDL_CONTROLLER_BUTTON_DPAD_DOWN, true)});
    Turn({Focus(false), PadButton(kPad, SDL_CONTROLLER_BUTTON_A, false),
          PadButton(kPad, SDL_CONTROLLER_BUTTON_DPAD_LEFT, true),
          PadButton(kPad, SDL_CONTROLLER_BUTTON_B, true)});
    EXPECT_TRUE(translation.inputHeld());
    EXPECT_FALSE(input.GetKey("Return"));
    EXPECT_FALSE(input.GetKey("Left"));
    EXPECT_FALSE(input.BackPressed());
    Turn({PadRemoved(kPad)});
    EXPECT_FALSE(input.GetKey("Down")) << "a pad pulled out while paused still lets go";
    Turn({Focus(true)});
    EXPECT_FALSE(translation.inputHeld());
    EXPECT_FALSE(input.GetKey("Left"));

    // A press dropped while paused is not taken as held: after its release the next press arrives.
    Turn({Focus(false), PadButton(kOtherPad, SDL_CONTROLLER_BUTTON_START, true), Focus(true)});
    Turn({PadButton(kOtherPad, SDL_CONTROLLER_BUTTON_START, false)});
    Turn({PadButton(kOtherPad, SDL_CONTROLLER_BUTTON_START, true)});
    EXPECT_TRUE(input.GetKeyDown("Return"));
}

}  // namespace
}  // namespace kaltor::sdl
