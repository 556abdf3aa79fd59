#pragma once
// SDL's events as the runtime's input. Kept apart from the window so that a test can feed events
// made by hand (a pad pulled out mid-press, a focus loss between a press and its release) without a
// display or a real pad.
//
// Gamepads: the left stick moves like the keys; A and Start press the focused button ("Return"),
// B goes back, the d-pad moves the focus between buttons ("Up", "Down", "Left", "Right"). A pad
// that goes away lets go of everything it held, so a stick pushed or a button down as the cable
// comes out does not stay pushed or down for ever.

#include "platform/input/input_system.h"
#include "platform/math.h"

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>

union SDL_Event;

namespace kaltor::sdl {

class SdlInputTranslation {
public:
    // Pointer positions arrive in window points; the game works in drawable pixels.
    void SetPointerScale(platform::Vec2 pixelsPerPoint) { pixelsPerPoint_ = pixelsPerPoint; }
    // Whether a loss of focus pauses the game, asked at each loss; without one, every loss pauses.
    // From a pausing loss until focus comes back, presses and moves are dropped (a paused game must
    // not act on them, and queued up they would all arrive in the first frame after the pause),
    // while the release of a press the game was given still passes, so nothing stays held.
    void SetPausesOnFocusLoss(std::function<bool()> pauses) { pausesOnFocusLoss_ = std::move(pauses); }

    // Gives `input` what `e` means to the game. Returns false when the event was dropped because
    // the game is paused; events that are no input (quit, resize) are passed and do nothing here.
    bool Feed(const SDL_Event& e, platform::InputSystem& input);

    bool focused() const { return focused_; }
    bool inputHeld() const { return inputHeld_; }

private:
    // What one pad holds, by its SDL instance id.
    struct Pad {
        platform::Vec2 stick{0.0f};
        std::set<uint8_t> buttons;  // buttons down that press a key
    };

    void PadButton(int32_t pad, uint8_t button, bool down, platform::InputSystem& input);
    void PadRemoved(int32_t pad, platform::InputSystem& input);
    void HoldKey(const std::string& key, bool down, platform::InputSystem& input);
    // The pad pushed furthest drives the joystick.
    platform::Vec2 Stick() const;

    platform::Vec2 pixelsPerPoint_{1.0f};
    std::function<bool()> pausesOnFocusLoss_;
    bool focused_ = true;
    bool inputHeld_ = false;
    bool pointerPressed_ = false;  // the game was given a left press and not yet its release
    std::map<int32_t, Pad> pads_;
    // How many pad buttons hold each key down: A and Start both press "Return", and so may two
    // pads, and the key is let go only when the last of them is.
    std::map<std::string, int> padKeyHolds_;
};

}  // namespace kaltor::sdl
