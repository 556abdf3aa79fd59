#pragma once
// The game's desktop window: an SDL2 window with an OpenGL 3.3 core context. It turns SDL's events
// into the runtime's input and presents what the renderer drew.

#include "platform/input/input_system.h"
#include "platform/math.h"

#include <memory>
#include <string>

namespace kaltor::sdl {

struct WindowOptions {
    std::string title = "Kaltor";
    int width = 540;   // portrait by default, as the game was laid out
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

    // Queue an event as the desktop would send it, for the next PumpEvents: a left button press or
    // release at a point of the window (in points), or a change of focus. Tests drive the window
    // through the same path as a player so.
    void SimulateMouseButton(platform::Vec2 windowPoint, bool pressed);
    void SimulateFocus(bool focused);

private:
    SdlWindow() = default;
    struct Impl;
    std::unique_ptr<Impl> impl_;
    bool focused_ = true;
};

}  // namespace kaltor::sdl
