#pragma once
// The game's desktop window: an SDL2 window with an OpenGL 3.3 core context. It turns SDL's events
// into the runtime's input and presents what the renderer drew.

#include "platform/input/input_system.h"
#include "platform/math.h"

#include <functional>
#include <memory>
#include <string>

namespace kaltor::sdl {

struct WindowOptions {
    std::string title = "Kaltor";
    int width = 540;  // portrait by default, as the game was laid out
    int height = 960;
    bool offscreen = false;  // render without a display (screenshots in CI)
};

class SdlWindow {
public:
    // Opens the window; on failure returns null and fills `error` with what went wrong and what to do.
    static std::unique_ptr<SdlWindow> Open(const WindowOptions& options, std::string& error);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Feeds pending window events to `input`; returns false once the player closed the window.
    bool PumpEvents(platform::InputSystem& input);
    // Sleeps until an event arrives or `timeoutMs` passed (a paused game need not spin).
    void WaitForEvents(int timeoutMs);
    void Clear(const platform::Color& color);
    void Present();
    // In pixels, which may differ from the window's size in points on a high-density display.
    platform::Vec2 drawableSize() const;
    // In points, as the desktop reports pointer positions.
    platform::Vec2 windowSize() const;
    // Whether the window had the keyboard focus at the last PumpEvents.
    bool focused() const { return focused_; }
    // Whether a loss of focus pauses the game, asked at each loss (the main loop passes the same
    // setting its FocusPause reads; without one, every loss pauses). From a pausing loss until focus
    // comes back, PumpEvents drops pointer moves and presses, wheel turns, key presses, typed text
    // and gamepad presses: a paused game must not act on them, and queued up they would all arrive
    // in the first frame after the pause. The release of a press the game was given still passes,
    // so nothing pressed before the pause stays held (the input system ignores a key's release when
    // it never saw the key pressed).
    void SetPausesOnFocusLoss(std::function<bool()> pauses) { pausesOnFocusLoss_ = std::move(pauses); }
    // Whether input is being dropped because a loss of focus paused the game.
    bool inputHeld() const { return inputHeld_; }

    // Queue an event as the desktop would send it, for the next PumpEvents: a left button press or
    // release or a pointer move to a point of the window (in points), or a change of focus. Tests
    // drive the window through the same path as a player so.
    void SimulateMouseButton(platform::Vec2 windowPoint, bool pressed);
    void SimulateMouseMove(platform::Vec2 windowPoint);
    void SimulateFocus(bool focused);

private:
    SdlWindow() = default;
    struct Impl;
    std::unique_ptr<Impl> impl_;
    bool focused_ = true;
    bool inputHeld_ = false;
    bool pointerPressed_ = false;  // the game was given a left press and not yet its release
    std::function<bool()> pausesOnFocusLoss_;
};

}  // namespace kaltor::sdl
