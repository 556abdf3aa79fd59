#include "backend/sdl/sdl_input_translation.h"

#include <SDL.h>

#include <fmt/format.h>
#include <algorithm>
#include <cmath>

namespace kaltor::sdl {

namespace {

// SDL key names mapped to the runtime's plain names.
std::string KeyName(SDL_Keycode key) {
    switch (key) {
        case SDLK_ESCAPE:
            return "Escape";
        case SDLK_SPACE:
            return "Space";
        case SDLK_RETURN:
            return "Return";
        case SDLK_BACKSPACE:
            return "Backspace";
        case SDLK_TAB:
            return "Tab";
        case SDLK_LEFT:
            return "Left";
        case SDLK_RIGHT:
            return "Right";
        case SDLK_UP:
            return "Up";
        case SDLK_DOWN:
            return "Down";
        default:
            break;
    }
    if (key >= SDLK_F1 && key <= SDLK_F12) return fmt::format("F{}", key - SDLK_F1 + 1);
    if (key >= SDLK_a && key <= SDLK_z) return std::string(1, static_cast<char>('A' + (key - SDLK_a)));
    if (key >= SDLK_0 && key <= SDLK_9) return std::string(1, static_cast<char>('0' + (key - SDLK_0)));
    return SDL_GetKeyName(key);
}

// The key a pad button stands for, or null for a button that presses none.
const char* KeyOfPadButton(uint8_t button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
        case SDL_CONTROLLER_BUTTON_START:
            return "Return";
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return "Up";
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return "Down";
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return "Left";
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return "Right";
        default:
            return nullptr;
    }
}

// What a paused game drops: everything that would make it act or move, but no release, so what was
// held before the pause is let go. A stick's position is a state, not a press: it passes, so the
// game resumes with the stick where the player holds it.
bool IsPressOrMove(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEWHEEL:
        case SDL_KEYDOWN:
        case SDL_TEXTINPUT:
        case SDL_TEXTEDITING:
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
            return true;
        default:
            return false;
    }
}

// A small dead zone keeps a resting stick still.
float StickAxis(Sint16 value) {
    const float f = static_cast<float>(value) / 32767.0f;
    return std::abs(f) < 0.2f ? 0.0f : std::clamp(f, -1.0f, 1.0f);
}

}  // namespace

bool SdlInputTranslation::Feed(const SDL_Event& e, platform::InputSystem& input) {
    // A release passes only when the game saw its press: it would still move the pointer.
    if (inputHeld_ && (IsPressOrMove(e) || (e.type == SDL_MOUSEBUTTONUP && !pointerPressed_))) return false;
    auto pos = [this](Sint32 x, Sint32 y) {
        return platform::Vec2(static_cast<float>(x) * pixelsPerPoint_.x,
                              static_cast<float>(y) * pixelsPerPoint_.y);
    };
    switch (e.type) {
        case SDL_MOUSEMOTION:
            input.InjectPointerMove(pos(e.motion.x, e.motion.y));
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT) {
                input.InjectPointerDown(pos(e.button.x, e.button.y));
                pointerPressed_ = true;
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT) {
                input.InjectPointerUp(pos(e.button.x, e.button.y));
                pointerPressed_ = false;
            }
            break;
        case SDL_MOUSEWHEEL:
            input.InjectScroll(static_cast<float>(e.wheel.y));
            break;
        case SDL_KEYDOWN:
            if (!e.key.repeat) input.InjectKey(KeyName(e.key.keysym.sym), true);
            break;
        case SDL_KEYUP:
            input.InjectKey(KeyName(e.key.keysym.sym), false);
            break;
        case SDL_TEXTINPUT:
            input.InjectText(e.text.text);
            break;
        case SDL_CONTROLLERAXISMOTION: {
            // Screen y runs down, the game's stick y up.
            Pad& pad = pads_[e.caxis.which];
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) pad.stick.x = StickAxis(e.caxis.value);
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) pad.stick.y = -StickAxis(e.caxis.value);
            input.SetGamepadStick(Stick());
            break;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            PadButton(e.cbutton.which, e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN, input);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            PadRemoved(e.cdevice.which, input);
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                focused_ = false;
                inputHeld_ = !pausesOnFocusLoss_ || pausesOnFocusLoss_();
            }
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                focused_ = true;
                inputHeld_ = false;
            }
            break;
        default:
            break;
    }
    return true;
}

void SdlInputTranslation::PadButton(int32_t pad, uint8_t button, bool down, platform::InputSystem& input) {
    if (button == SDL_CONTROLLER_BUTTON_B) {
        if (down) input.InjectBack();
        return;
    }
    const char* key = KeyOfPadButton(button);
    if (!key) return;
    Pad& held = pads_[pad];
    // A release of a press the game never saw (it came while paused) lets go of nothing.
    if (down ? held.buttons.insert(button).second : held.buttons.erase(button) > 0) HoldKey(key, down, input);
}

void SdlInputTranslation::PadRemoved(int32_t pad, platform::InputSystem& input) {
    auto it = pads_.find(pad);
    if (it == pads_.end()) return;
    for (uint8_t button : it->second.buttons) HoldKey(KeyOfPadButton(button), false, input);
    pads_.erase(it);
    input.SetGamepadStick(Stick());
}

void SdlInputTranslation::HoldKey(const std::string& key, bool down, platform::InputSystem& input) {
    int& holds = padKeyHolds_[key];
    if (down) {
        if (holds++ == 0) input.InjectKey(key, true);
        return;
    }
    if (holds > 0 && --holds == 0) input.InjectKey(key, false);
    if (holds == 0) padKeyHolds_.erase(key);
}

platform::Vec2 SdlInputTranslation::Stick() const {
    platform::Vec2 furthest{0.0f};
    for (const auto& [id, pad] : pads_)
        if (glm::length(pad.stick) > glm::length(furthest)) furthest = pad.stick;
    return furthest;
}

}  // namespace kaltor::sdl
