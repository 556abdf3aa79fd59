#pragma once
// The game's desktop window: an SDL2 window with an OpenGL 3.3 core context. It turns SDL's events
// into the runtime's input and presents what the renderer drew.

#include "backend/sdl/sdl_input_translation.h"
#include "platform/input/input_system.h"
#include "platform/math.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace kaltor::sdl {

// In points, as the desktop counts them.
struct PointSize {
    int width = 0;
    int height = 0;
    bool operator==(const PointSize&) const = default;
};

// The portrait shape the screens were laid out in; an offscreen window has no display to fit, so
// without a size of its own it opens at this one.
inline constexpr PointSize kLayoutWindowSize{540, 960};
// When the display cannot be asked its size: small enough for a laptop screen 768 points high.
inline constexpr PointSize kFallbackWindowSize{405, 720};

// The window a first run opens: portrait 9:16, 90 % of the usable display's height (room for the
// title bar and a panel), never wider than the usable width. `usable` is what the desktop leaves to
// windows; none when it could not be asked.
PointSize DefaultWindowSize(std::optional<PointSize> usable);
// `wanted` when it fits in `usable`; otherwise shrunk, keeping its shape, to the bounds the default
// size keeps to.
PointSize FitWindowSize(PointSize wanted, std::optional<PointSize> usable);

struct WindowOptions {
    std::string title = "Kaltor";
    // Zero: a size that fits the display (DefaultWindowSize), or kLayoutWindowSize offscreen. A
    // size too big for the display is shrunk to fit it.
    int width = 0;
    int height = 0;
    bool fullscreen = false;
    bool offscreen = false;  // render without a display (screenshots in CI)
};

// The desktop's video system, connected before the game touches its save folder or its sound, so
// that a run without a display says so and stops before anything was made. The window opened after
// it shares the connection.
class SdlDisplay {
public:
    // Connects to the display, or to SDL's offscreen driver; on failure returns null and fills
    // `error` with what went wrong and what to do.
    static std::unique_ptr<SdlDisplay> Connect(bool offscreen, std::string& error);
    ~SdlDisplay();
    SdlDisplay(const SdlDisplay&) = delete;
    SdlDisplay& operator=(const SdlDisplay&) = delete;

private:
    SdlDisplay() = default;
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
    bool focused() const { return translation_.focused(); }
    // Whether a loss of focus pauses the game, asked at each loss (the main loop passes the same
    // setting its FocusPause reads; without one, every loss pauses). From a pausing loss until focus
    // comes back, PumpEvents drops pointer moves and presses, wheel turns, key presses, typed text
    // and gamepad presses: a paused game must not act on them, and queued up they would all arrive
    // in the first frame after the pause. The release of a press the game was given still passes,
    // so nothing pressed before the pause stays held (the input system ignores a key's release when
    // it never saw the key pressed).
    void SetPausesOnFocusLoss(std::function<bool()> pauses) {
        translation_.SetPausesOnFocusLoss(std::move(pauses));
    }
    // Whether input is being dropped because a loss of focus paused the game.
    bool inputHeld() const { return translation_.inputHeld(); }

    bool fullscreen() const;
    // Told when the player switched full screen on or off (F11), so the choice can be kept.
    void SetFullscreenSwitched(std::function<void(bool)> switched) {
        fullscreenSwitched_ = std::move(switched);
    }
    // Gamepads open now, for the tests of plugging and pulling them.
    int openPads() const;

    // Queue an event as the desktop would send it, for the next PumpEvents: a left button press or
    // release or a pointer move to a point of the window (in points), or a change of focus. Tests
    // drive the window through the same path as a player so.
    void SimulateMouseButton(platform::Vec2 windowPoint, bool pressed);
    void SimulateMouseMove(platform::Vec2 windowPoint);
    void SimulateFocus(bool focused);

private:
    SdlWindow() = default;
    void SwitchFullscreen();
    struct Impl;
    std::unique_ptr<Impl> impl_;
    SdlInputTranslation translation_;
    std::function<void(bool)> fullscreenSwitched_;
};

}  // namespace kaltor::sdl
