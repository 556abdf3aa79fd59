// The real loading screen, drawn offscreen as a player would see it: not blank, the bar partly filled
// from the left in its colour, the title in its place.

#include "backend/sdl/gl_renderer.h"
#include "backend/sdl/sdl_window.h"
#include "core/game_context.h"
#include "core/game_scene.h"
#include "progress/set_info.h"

#include "platform/prefs/memory_pref_store.h"
#include "platform/render/render_world.h"
#include "platform/runtime.h"
#include "platform/services/device_services.h"
#include "platform/ui/ui_system.h"

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <unistd.h>
#include <filesystem>

namespace kaltor::sdl {
namespace {

TEST(RenderGameScreens, TheLoadingScreenShowsItsTitleAndAPartlyFilledBar) {
    std::string error;
    WindowOptions options;
    options.offscreen = true;  // 540 × 960: the reference layout at three quarters
    auto window = SdlWindow::Open(options, error);
    if (!window) GTEST_SKIP() << "no OpenGL context can be made offscreen here: " << error;
    auto renderer = GlRenderer::Create(*window, error);
    ASSERT_TRUE(renderer) << error;

    auto prefs = platform::MakeMemoryPrefStore();
    prefs->SetInt("Kaltor_Privacy", 1);
    platform::DesktopServiceOptions serviceOptions;
    serviceOptions.env = [](std::string_view) -> std::optional<std::string> { return std::nullopt; };
    serviceOptions.analyticsFolder = std::filesystem::temp_directory_path();
    platform::DesktopDeviceServices services = platform::MakeDesktopServices(serviceOptions);
    {
        platform::Engine engine;
        platform::RuntimeOptions runtime;
        runtime.services = &services.services;
        platform::RuntimeSystems systems = platform::InstallRuntimeSystems(engine, std::move(runtime));
        systems.input->SetScreenSize(window->drawableSize());
        systems.ui->SetTextMeasurer(renderer->MakeTextMeasurer());
        GameContext::Bind(&engine);
        SetInfo::Bind(prefs.get());
        GameRoot& root = BuildGameScene(engine, services.services, {});
        while (root.stage() != GameRoot::Stage::Loading) engine.Frame();
        engine.RunSeconds(1.0);  // about a third of the bar

        renderer->Draw(*systems.ui, systems.render->lastFrame());
        std::string file = (std::filesystem::temp_directory_path() /
                            ("kaltor-loading-" + std::to_string(::getpid()) + ".png"))
                               .string();
        ASSERT_TRUE(renderer->SaveScreenshot(file, error)) << error;

        int w = 0, h = 0, n = 0;
        stbi_uc* px = stbi_load(file.c_str(), &w, &h, &n, 3);
        ASSERT_NE(px, nullptr);
        auto at = [&](int x, int y) { return px + (static_cast<size_t>(y) * w + x) * 3; };
        auto golden = [&](int x, int y) {
            stbi_uc* p = at(x, y);
            return p[0] > 200 && p[1] > 160 && p[2] < 140;
        };
        // The bar: 560 × 36 reference units at 14 % from the bottom, so 420 px wide from x = 60.
        int barY = static_cast<int>(h * (1 - 0.14f));
        int filled = 0;
        for (int x = 60; x < 480; ++x) filled += golden(x, barY);
        EXPECT_GT(filled, 60) << "the bar shows its fill";
        EXPECT_LT(filled, 300) << "and is not full yet";
        EXPECT_TRUE(golden(62, barY)) << "it fills from the left";
        // The title sits at 62 % of the height in the bar's colour; the background elsewhere is dark.
        int titleY = static_cast<int>(h * (1 - 0.62f));
        int titlePixels = 0;
        for (int x = 0; x < w; ++x) titlePixels += golden(x, titleY);
        EXPECT_GT(titlePixels, 20) << "the title is drawn";
        stbi_uc* corner = at(5, 5);
        EXPECT_LT(corner[0] + corner[1] + corner[2], 120) << "the background is dark, the image is not blank white";
        stbi_image_free(px);
        std::filesystem::remove(file);
        SetInfo::Bind(nullptr);
        GameContext::Bind(nullptr);
    }
}

}  // namespace
}  // namespace kaltor::sdl
