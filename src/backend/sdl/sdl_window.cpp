/*
 * Opens an SDL window with an OpenGL 3.3 core context and turns SDL's event queue into calls on
 * the game's input system. Open builds everything or returns null with a message, and the other
 * methods rely on the handles it stored. PumpEvents drains the queue and keeps the focus, hold and
 * pointer flags that decide which events reach the game. Simulated input is pushed onto the same
 * queue, so it takes the same path as real input and has no effect until the next pump.
 */
#include "backend/sdl/sdl_window.h"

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
    // SDL numbers F1 to F12 in a row, so F5 is four past F1 and gives "F5".
    if (key >= SDLK_F1 && key <= SDLK_F12) return fmt::format("F{}", key - SDLK_F1 + 1);
    // SDL's letter codes are the lower-case characters; the game gets capitals, whether or not
    // Shift is held.
    if (key >= SDLK_a && key <= SDLK_z) return std::string(1, static_cast<char>('A' + (key - SDLK_a)));
    if (key >= SDLK_0 && key <= SDLK_9) return std::string(1, static_cast<char>('0' + (key - SDLK_0)));
    // SDL returns an empty string for a key without a name, and its buffer may be reused by the
    // next call, so the text is copied into the returned string.
    return SDL_GetKeyName(key);
}

// What a paused game drops: everything that would make it act or move, but no release, so what was
// held before the pause is let go.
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

}  // namespace

// The handles start out null, so the destructor can tell how far Open got.
struct SdlWindow::Impl {
    SDL_Window* window = nullptr;
    // Owned here and closed by the destructor. SDL reports buttons and sticks only for controllers
    // that are open.
    std::vector<SDL_GameController*> pads;
    // SDL reports one axis at a time, so the last value of each is kept and the pair is sent
    // together.
    platform::Vec2 stick{0.0f};
    SDL_GLContext context = nullptr;
    GlClearColor clearColor = nullptr;
    GlClear clear = nullptr;
    GlViewport viewport = nullptr;
};

std::unique_ptr<SdlWindow> SdlWindow::Open(const WindowOptions& options, std::string& error) {
    if (options.offscreen) {
        // SDL chooses its video driver during initialisation, so the hint has to come before
        // SDL_InitSubSystem. This mode needs no display and skips the check below.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    } else if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        error =
            "no display found (DISPLAY and WAYLAND_DISPLAY are not set); start Kaltor from a desktop "
            "session, or run it without a window with --headless";
        return nullptr;
    }
    // On failure no SdlWindow exists yet, so its destructor does not quit a subsystem that never
    // started.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0) {
        error = fmt::format(
            "the window system could not start ({}); run with --headless to play without a window",
            SDL_GetError());
        return nullptr;
    }
    // SDL reads these attributes when it creates the window and the context, so setting them later
    // would have no effect on either.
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

    // From here on an early return destroys w, which releases whatever has been created and quits
    // the subsystems started above.
    std::unique_ptr<SdlWindow> w(new SdlWindow());
    w->impl_ = std::make_unique<Impl>();
    // The requested size is in window points. High-DPI support may give the drawable more pixels
    // than that, which is why PumpEvents scales positions.
    w->impl_->window =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                         options.height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!w->impl_->window) {
        error =
            fmt::format("the game window could not be created ({}); run with --headless to play without one",
                        SDL_GetError());
        return nullptr;
    }
    // Creating the context also makes it current on this thread, as the swap interval and the
    // function lookups below require.
    w->impl_->context = SDL_GL_CreateContext(w->impl_->window);
    if (!w->impl_->context) {
        error = fmt::format(
            "OpenGL 3.3 is not available ({}); install Mesa's drivers (libgl1-mesa-dri) or run "
            "with --headless",
            SDL_GetError());
        return nullptr;
    }
    SDL_GL_SetSwapInterval(1);  // drawing is capped at the display rate; logic keeps its own clock
    w->impl_->clearColor = reinterpret_cast<GlClearColor>(SDL_GL_GetProcAddress("glClearColor"));
    w->impl_->clear = reinterpret_cast<GlClear>(SDL_GL_GetProcAddress("glClear"));
    w->impl_->viewport = reinterpret_cast<GlViewport>(SDL_GL_GetProcAddress("glViewport"));
    if (!w->impl_->clearColor || !w->impl_->clear || !w->impl_->viewport) {
        error =
            "the OpenGL driver lacks basic functions; install Mesa's drivers (libgl1-mesa-dri) or run with "
            "--headless";
        return nullptr;
    }
    // Without this SDL may send no SDL_TEXTINPUT events, and InjectText would get nothing.
    SDL_StartTextInput();
    return w;
}

SdlWindow::~SdlWindow() {
    if (!impl_) return;
    // Controllers are closed while their subsystem still runs, the context goes before its window,
    // and the subsystems go last.
    for (SDL_GameController* pad : impl_->pads) SDL_GameControllerClose(pad);
    if (impl_->context) SDL_GL_DeleteContext(impl_->context);
    if (impl_->window) SDL_DestroyWindow(impl_->window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
}

// In window points, the unit of mouse events and of the Simulate methods; drawableSize gives
// pixels.
platform::Vec2 SdlWindow::windowSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(impl_->window, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

void SdlWindow::WaitForEvents(int timeoutMs) {
    // The null event leaves whatever arrives in the queue for PumpEvents. It returns early when an
    // event comes and otherwise after the timeout.
    SDL_WaitEventTimeout(nullptr, timeoutMs);
}

// Takes window points, not pixels, since PumpEvents applies the drawable scale itself. Coordinates
// are rounded to the nearest whole point, so 10.6 becomes 11.
void SdlWindow::SimulateMouseButton(platform::Vec2 windowPoint, bool pressed) {
    SDL_Event e{};
    e.type = pressed ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = SDL_GetWindowID(impl_->window);
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = pressed ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = static_cast<Sint32>(std::lround(windowPoint.x));
    e.button.y = static_cast<Sint32>(std::lround(windowPoint.y));
    // SDL copies the event into its queue, so a local variable is enough.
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

// Changes no flag itself: the next PumpEvents handles the event and asks pausesOnFocusLoss_ as it
// would for a real loss of focus.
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

// Handles every queued event, then reports whether the window should stay open. The result is
// false only for the call that meets SDL_QUIT, so the caller has to act on it then.
bool SdlWindow::PumpEvents(platform::InputSystem& input) {
    bool open = true;
    SDL_Event e;
    int winW = 0, winH = 0;
    SDL_GetWindowSize(impl_->window, &winW, &winH);
    platform::Vec2 drawable = drawableSize();
    // Mouse positions come in window points; the game works in drawable pixels.
    float sx = winW > 0 ? drawable.x / static_cast<float>(winW) : 1.0f;
    // A drawable 1600 pixels high in a window of 800 points gives 2, so y 100 becomes 200. A zero
    // size falls back to 1 rather than dividing by zero.
    float sy = winH > 0 ? drawable.y / static_cast<float>(winH) : 1.0f;
    auto pos = [&](int x, int y) {
        return platform::Vec2(static_cast<float>(x) * sx, static_cast<float>(y) * sy);
    };
    // The hold is tested for each event, so a focus change takes effect in mid-queue: a press
    // queued before the loss still reaches the game, one queued after it may not.
    while (SDL_PollEvent(&e)) {
        // A release passes only when the game saw its press: it would still move the pointer.
        if (inputHeld_ && (IsPressOrMove(e) || (e.type == SDL_MOUSEBUTTONUP && !pointerPressed_))) continue;
        switch (e.type) {
            case SDL_QUIT:
                // The loop goes on, so releases queued behind the quit are still delivered.
                open = false;
                break;
            case SDL_MOUSEMOTION:
                input.InjectPointerMove(pos(e.motion.x, e.motion.y));
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT) {
                    input.InjectPointerDown(pos(e.button.x, e.button.y));
                    // Set only for a press that got through. If focus is then lost, the matching
                    // release still passes and clears it, and later releases are dropped while
                    // input is held.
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
                // Auto-repeat is ignored, so a held key is one press and a held F11 switches only
                // once.
                if (e.key.repeat) break;
                // The key is also passed on to the game as "F11" after the switch.
                if (e.key.keysym.sym == SDLK_F11) {
                    bool full = SDL_GetWindowFlags(impl_->window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
                    SDL_SetWindowFullscreen(impl_->window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
                }
                input.InjectKey(KeyName(e.key.keysym.sym), true);
                break;
            case SDL_CONTROLLERDEVICEADDED:
                // For this event `which` is a device index, the form SDL_GameControllerOpen takes.
                // SDL also sends it for controllers plugged in before the start, so no separate
                // scan is needed. One that fails to open is ignored.
                if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which))
                    impl_->pads.push_back(pad);
                break;
            case SDL_CONTROLLERAXISMOTION: {
                // The left stick drives the same joystick as the keys; a small dead zone keeps a
                // resting stick still. Screen y runs down, the game's stick y up.
                auto axis = [](Sint16 v) {
                    // The range is lopsided: -32768 gives slightly less than -1, hence the clamp
                    // below.
                    float f = static_cast<float>(v) / 32767.0f;
                    // Values past the dead zone are not rescaled: 6000 is about 0.18 and becomes
                    // 0, while 8000 passes as about 0.24.
                    return std::abs(f) < 0.2f ? 0.0f : std::clamp(f, -1.0f, 1.0f);
                };
                if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) impl_->stick.x = axis(e.caxis.value);
                if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) impl_->stick.y = -axis(e.caxis.value);
                input.SetGamepadStick(impl_->stick);
                break;
            }
            case SDL_CONTROLLERBUTTONDOWN:
                // Back is a single action with no release, while A acts as the Return key and
                // needs both halves.
                if (e.cbutton.button == SDL_CONTROLLER_BUTTON_B) input.InjectBack();
                if (e.cbutton.button == SDL_CONTROLLER_BUTTON_A) input.InjectKey("Return", true);
                break;
            case SDL_CONTROLLERBUTTONUP:
                if (e.cbutton.button == SDL_CONTROLLER_BUTTON_A) input.InjectKey("Return", false);
                break;
            case SDL_KEYUP:
                // Releases pass even while input is held, so a key that was down before the pause
                // does not stay down.
                input.InjectKey(KeyName(e.key.keysym.sym), false);
                break;
            case SDL_TEXTINPUT:
                // Typed text comes apart from key events, so a letter key can produce both an
                // InjectKey and an InjectText.
                input.InjectText(e.text.text);
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    focused_ = false;
                    // With no callback set, losing focus holds input; otherwise the callback's
                    // answer decides, and it is asked once per loss.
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
    }
    // The same measurement that scaled the pointer positions above, so the two agree within one
    // pump.
    input.SetScreenSize(drawable);
    return open;
}

// The viewport is set again each time because the window can be resized and other drawing changes
// it. The clear applies to whichever framebuffer is bound, and covers colour alone because the
// window asks for no depth buffer.
void SdlWindow::Clear(const platform::Color& c) {
    platform::Vec2 size = drawableSize();
    impl_->viewport(0, 0, static_cast<GLsizei>(size.x), static_cast<GLsizei>(size.y));
    impl_->clearColor(c.r, c.g, c.b, c.a);
    impl_->clear(GL_COLOR_BUFFER_BIT);
}

// With the swap interval of 1 this may wait for the display. The back buffer's contents are
// undefined afterwards, so each frame has to be drawn in full.
void SdlWindow::Present() {
    SDL_GL_SwapWindow(impl_->window);
}

}  // namespace kaltor::sdl
