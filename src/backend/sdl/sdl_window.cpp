/*
 * Opens the game's window with an OpenGL 3.3 core context, on the desktop or offscreen, and
 * carries events from SDL to the input system. Opening starts SDL's video, settles a size, creates
 * window and context, looks up the GL calls used here and opens the pads already plugged in. After
 * that, each pump drains SDL's queue through the input translation, and each frame is cleared,
 * drawn and presented. Simulated input goes into the same queue, so it takes the path of real
 * input. Failures while opening return null with advice in `error`.
 */
#include "backend/sdl/sdl_window.h"

#include "backend/sdl/audio/quiet_device_messages.h"
#include "platform/log.h"

#include <SDL.h>
#include <SDL_opengl.h>

#include <fmt/format.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace kaltor::sdl {

namespace {

using GlClearColor = void (*)(GLfloat, GLfloat, GLfloat, GLfloat);
using GlClear = void (*)(GLbitfield);
using GlViewport = void (*)(GLint, GLint, GLsizei, GLsizei);

// Limits the height alone; a window may still take the full usable width.
constexpr double kTallestShareOfDisplay = 0.9;

// Starts SDL's video (with `more` subsystems) on the desktop's display, or offscreen; on failure
// fills `error` with what went wrong and the ways to run without one.
bool StartVideo(bool offscreen, Uint32 more, std::string& error) {
    QuietenDeviceMessages();
    if (offscreen) {
        // The hint has to come before video starts, since SDL picks its driver then.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    } else if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        // SDL would try a console driver next, which on a machine without a desktop either fails
        // or takes over the screen.
        error =
            "no display to open the window on (DISPLAY and WAYLAND_DISPLAY are not set); start Kaltor from a "
            "desktop session or set DISPLAY, play without a window with --headless, or render offscreen "
            "with --script or --screenshot";
        return false;
    }
    // SDL counts the starts of each subsystem, so every success here needs one matching
    // SDL_QuitSubSystem; a display and a window can then be closed in either order.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | more) != 0) {
        error = fmt::format(
            "the display cannot be reached ({}); check DISPLAY or WAYLAND_DISPLAY, play without a window "
            "with --headless, or render offscreen with --script or --screenshot",
            SDL_GetError());
        return false;
    }
    return true;
}

// What the desktop leaves to windows on the first display (where a centred window opens).
std::optional<PointSize> UsableDisplaySize() {
    SDL_Rect r{};
    if (SDL_GetDisplayUsableBounds(0, &r) != 0 || r.w <= 0 || r.h <= 0) return std::nullopt;
    return PointSize{r.w, r.h};
}

}  // namespace

// Makes a 9:16 window from the height, and goes by the width instead where that is too wide. A
// usable 1920 × 1080 gives height 972 and width 546; a usable 400 × 1080 would also want 546, so
// the width becomes 400 and the height 711.
PointSize DefaultWindowSize(std::optional<PointSize> usable) {
    if (!usable) return kFallbackWindowSize;
    int height = static_cast<int>(usable->height * kTallestShareOfDisplay);
    int width = height * 9 / 16;
    if (width > usable->width) {
        width = usable->width;
        height = width * 16 / 9;
    }
    return {std::max(width, 1), std::max(height, 1)};
}

// A size that fits is returned untouched, even above nine tenths of the height. Otherwise one
// scale shrinks both sides and keeps their ratio: 1000 × 2000 on a usable 1920 × 1000 takes the
// smaller of 1.92 and 0.45 and becomes 450 × 900. Both wanted sides must be positive, as they are
// divided by.
PointSize FitWindowSize(PointSize wanted, std::optional<PointSize> usable) {
    if (!usable || (wanted.width <= usable->width && wanted.height <= usable->height)) return wanted;
    const double scale = std::min(static_cast<double>(usable->width) / wanted.width,
                                  usable->height * kTallestShareOfDisplay / wanted.height);
    return {std::max(static_cast<int>(wanted.width * scale), 1),
            std::max(static_cast<int>(wanted.height * scale), 1)};
}

std::unique_ptr<SdlDisplay> SdlDisplay::Connect(bool offscreen, std::string& error) {
    if (!StartVideo(offscreen, 0, error)) return nullptr;
    // Built only once video has started, so the destructor always has a start to undo.
    return std::unique_ptr<SdlDisplay>(new SdlDisplay());
}

SdlDisplay::~SdlDisplay() {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Holds the raw SDL handles but frees none of them itself; ~SdlWindow does, in the order they
// need.
struct SdlWindow::Impl {
    SDL_Window* window = nullptr;
    std::vector<SDL_GameController*> pads;
    SDL_GLContext context = nullptr;
    GlClearColor clearColor = nullptr;
    GlClear clear = nullptr;
    GlViewport viewport = nullptr;

    // A pad present at start is announced again by an event; it is opened once.
    void OpenPad(int deviceIndex) {
        if (!SDL_IsGameController(deviceIndex)) return;
        // A device index can shift as pads come and go, while the instance id stays with a pad as
        // long as it is connected, so duplicates are found by id.
        const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
        for (SDL_GameController* pad : pads)
            if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) == id) return;
        if (SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex)) pads.push_back(pad);
    }
    // Takes an instance id, which is what SDL's removal event carries; its added event carries a
    // device index, as OpenPad expects.
    void ClosePad(SDL_JoystickID id) {
        // Closing inside the predicate works because it is called exactly once for each pad.
        std::erase_if(pads, [id](SDL_GameController* pad) {
            if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) != id) return false;
            SDL_GameControllerClose(pad);
            return true;
        });
    }
};

std::unique_ptr<SdlWindow> SdlWindow::Open(const WindowOptions& options, std::string& error) {
    if (!StartVideo(options.offscreen, SDL_INIT_GAMECONTROLLER, error)) return nullptr;
    // The attributes must be set before the window is created, as they decide its pixel format.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // No depth, stencil or multisampling in the window: the renderer draws the 3D world offscreen
    // with a depth buffer of its own (scene_target.h), and a colour-only back buffer is what lets
    // Mesa's software rasteriser copy and blend the 2D layers by its fast path.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);

    PointSize size{options.width, options.height};
    // One side of zero or less discards both. Offscreen, a given size is used as it is, with no
    // display to fit.
    if (options.offscreen) {
        if (size.width <= 0 || size.height <= 0) size = kLayoutWindowSize;
    } else if (size.width <= 0 || size.height <= 0) {
        size = DefaultWindowSize(UsableDisplaySize());
    } else if (PointSize fitted = FitWindowSize(size, UsableDisplaySize()); fitted != size) {
        platform::LogInfo("a window of {}x{} does not fit the display; it opens at {}x{}", size.width,
                          size.height, fitted.width, fitted.height);
        size = fitted;
    }
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;

    std::unique_ptr<SdlWindow> w(new SdlWindow());
    // Set before anything below can fail: each early return destroys `w`, whose destructor then
    // releases what exists so far and the subsystems.
    w->impl_ = std::make_unique<Impl>();
    w->impl_->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        size.width, size.height, flags);
    if (!w->impl_->window) {
        error =
            fmt::format("the game window could not be created ({}); run with --headless to play without one",
                        SDL_GetError());
        return nullptr;
    }
    w->impl_->context = SDL_GL_CreateContext(w->impl_->window);
    if (!w->impl_->context) {
        error = fmt::format(
            "OpenGL 3.3 is not available ({}); install Mesa's drivers (libgl1-mesa-dri) or run "
            "with --headless",
            SDL_GetError());
        return nullptr;
    }
    SDL_GL_SetSwapInterval(1);  // drawing is capped at the display rate; logic keeps its own clock
    // The lookups need a current context, which SDL_GL_CreateContext has just made this one.
    w->impl_->clearColor = reinterpret_cast<GlClearColor>(SDL_GL_GetProcAddress("glClearColor"));
    w->impl_->clear = reinterpret_cast<GlClear>(SDL_GL_GetProcAddress("glClear"));
    w->impl_->viewport = reinterpret_cast<GlViewport>(SDL_GL_GetProcAddress("glViewport"));
    if (!w->impl_->clearColor || !w->impl_->clear || !w->impl_->viewport) {
        error =
            "the OpenGL driver lacks basic functions; install Mesa's drivers (libgl1-mesa-dri) or run with "
            "--headless";
        return nullptr;
    }
    // Makes SDL send the SDL_TEXTINPUT events that the translation hands on as typed text.
    SDL_StartTextInput();
    for (int i = 0; i < SDL_NumJoysticks(); ++i) w->impl_->OpenPad(i);
    return w;
}

SdlWindow::~SdlWindow() {
    if (!impl_) return;
    // Pads close while their subsystem still runs, and the context goes before the window it was
    // made for.
    for (SDL_GameController* pad : impl_->pads) SDL_GameControllerClose(pad);
    if (impl_->context) SDL_GL_DeleteContext(impl_->context);
    if (impl_->window) SDL_DestroyWindow(impl_->window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
}

platform::Vec2 SdlWindow::windowSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(impl_->window, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

void SdlWindow::WaitForEvents(int timeoutMs) {
    // With a null event SDL leaves what arrived in the queue, so the next PumpEvents still handles
    // it.
    SDL_WaitEventTimeout(nullptr, timeoutMs);
}

// Takes window points, not drawable pixels: PumpEvents scales them as it does a real click.
// Nothing reaches the game until that pump, and a press is dropped while input is held.
void SdlWindow::SimulateMouseButton(platform::Vec2 windowPoint, bool pressed) {
    SDL_Event e{};
    e.type = pressed ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = SDL_GetWindowID(impl_->window);
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = pressed ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = static_cast<Sint32>(std::lround(windowPoint.x));
    e.button.y = static_cast<Sint32>(std::lround(windowPoint.y));
    SDL_PushEvent(&e);
}

void SdlWindow::SimulateMouseMove(platform::Vec2 windowPoint) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = SDL_GetWindowID(impl_->window);
    e.motion.x = static_cast<Sint32>(std::lround(windowPoint.x));
    e.motion.y = static_cast<Sint32>(std::lround(windowPoint.y));
    SDL_PushEvent(&e);
}

// Pushes only the event; the desktop's real focus stays where it is.
void SdlWindow::SimulateFocus(bool focused) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = SDL_GetWindowID(impl_->window);
    e.window.event = focused ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&e);
}

platform::Vec2 SdlWindow::drawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(impl_->window, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

bool SdlWindow::PumpEvents(platform::InputSystem& input) {
    bool open = true;
    int winW = 0, winH = 0;
    SDL_GetWindowSize(impl_->window, &winW, &winH);
    const platform::Vec2 drawable = drawableSize();
    // A window 540 points wide with 1080 pixels gives 2, so a click at x = 100 reaches the game at
    // 200. A side of zero falls back to 1 rather than dividing by it.
    translation_.SetPointerScale({winW > 0 ? drawable.x / static_cast<float>(winW) : 1.0f,
                                  winH > 0 ? drawable.y / static_cast<float>(winH) : 1.0f});
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // Quitting does not end the loop; the events queued behind it are still handled.
        if (e.type == SDL_QUIT) open = false;
        if (e.type == SDL_CONTROLLERDEVICEADDED) impl_->OpenPad(e.cdevice.which);
        const bool passed = translation_.Feed(e, input);
        if (e.type == SDL_CONTROLLERDEVICEREMOVED) impl_->ClosePad(e.cdevice.which);
        // Repeats are skipped so that holding F11 does not flip the mode back and forth, and a
        // press dropped by a pause switches nothing.
        if (passed && e.type == SDL_KEYDOWN && !e.key.repeat && e.key.keysym.sym == SDLK_F11)
            SwitchFullscreen();
    }
    // Measured before the loop, like the pointer scale, so a resize handled in this pump shows in
    // both at the next.
    input.SetScreenSize(drawable);
    return open;
}

bool SdlWindow::fullscreen() const {
    // The desktop flag includes the plain full-screen bit, so a nonzero result covers both kinds.
    return (SDL_GetWindowFlags(impl_->window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void SdlWindow::SwitchFullscreen() {
    const bool full = !fullscreen();
    if (SDL_SetWindowFullscreen(impl_->window, full ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        platform::LogWarning("full screen could not be switched {} ({}); the window stays as it is",
                             full ? "on" : "off", SDL_GetError());
        return;
    }
    // Told only after a successful switch, with the new state.
    if (fullscreenSwitched_) fullscreenSwitched_(full);
}

int SdlWindow::openPads() const {
    return static_cast<int>(impl_->pads.size());
}

void SdlWindow::Clear(const platform::Color& c) {
    platform::Vec2 size = drawableSize();
    // glClear ignores the viewport; it is set for what is drawn next, in pixels rather than
    // points.
    impl_->viewport(0, 0, static_cast<GLsizei>(size.x), static_cast<GLsizei>(size.y));
    impl_->clearColor(c.r, c.g, c.b, c.a);
    impl_->clear(GL_COLOR_BUFFER_BIT);
}

void SdlWindow::Present() {
    // With a swap interval of 1 this may wait for the display's refresh.
    SDL_GL_SwapWindow(impl_->window);
}

}  // namespace kaltor::sdl
