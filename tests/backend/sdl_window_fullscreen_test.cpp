// F11 switches the window to full screen and back, and tells whoever keeps the choice each time.

#include "backend/sdl/sdl_window.h"
#include "platform/engine.h"
#include "platform/input/input_system.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace kaltor::sdl {
namespace {

TEST(WindowFullscreen, F11SwitchesAndSaysSoEachTime) {
    std::string error;
    WindowOptions options;
    options.offscreen = true;
    auto window = SdlWindow::Open(options, error);
    if (!window) GTEST_SKIP() << "no window can be made offscreen here: " << error;
    platform::Engine engine;
    auto& input = engine.AddSystem<platform::InputSystem>();
    std::vector<bool> told;
    window->SetFullscreenSwitched([&told](bool fullscreen) { told.push_back(fullscreen); });
    ASSERT_FALSE(window->fullscreen());

    auto pressF11 = [&](bool repeat) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = SDLK_F11;
        e.key.repeat = repeat ? 1 : 0;
        SDL_PushEvent(&e);
        window->PumpEvents(input);
        engine.Frame();
    };
    pressF11(false);
    EXPECT_TRUE(window->fullscreen());
    EXPECT_TRUE(input.GetKeyDown("F11")) << "the game still hears the key";
    pressF11(true);  // a key held down repeats; that is no new switch
    EXPECT_TRUE(window->fullscreen());
    pressF11(false);
    EXPECT_FALSE(window->fullscreen());
    EXPECT_EQ(told, (std::vector<bool>{true, false}));
}

// A window the profile kept full screen opens so.
TEST(WindowFullscreen, AWindowAskedFullScreenOpensSo) {
    std::string error;
    WindowOptions options;
    options.offscreen = true;
    options.fullscreen = true;
    auto window = SdlWindow::Open(options, error);
    if (!window) GTEST_SKIP() << "no window can be made offscreen here: " << error;
    EXPECT_TRUE(window->fullscreen());
}

}  // namespace
}  // namespace kaltor::sdl
