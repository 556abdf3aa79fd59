/*
 * Opens a window and its renderer for a test, then turns what was drawn into RGB bytes that can be
 * compared with float colours. Open must succeed before Shoot, which goes through a temporary PNG
 * and reports failures on the running test. Drawing is left to the caller, between the two.
 */
#include "backend/offscreen_window_fixture.h"

#include <gtest/gtest.h>
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include <unistd.h>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace kaltor::sdl {

bool Near(Rgb p, platform::Color c, int tolerance) {
    auto close = [&](int v, float f) {
        // Adding 0.5 rounds to the nearest step before the cast truncates: 0.05 gives 13.25, so
        // 13.
        return std::abs(v - static_cast<int>(f * 255.0f + 0.5f)) <= tolerance;
    };
    return close(p.r, c.r) && close(p.g, c.g) && close(p.b, c.b);
}

Rgb Screenshot::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height || empty()) return {-1, -1, -1};
    // Rows are packed without padding, three bytes a pixel: at width 360, pixel (2, 1) starts at
    // (360 + 2) * 3 = 1086.
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3;
    return {rgb[i], rgb[i + 1], rgb[i + 2]};
}

bool OffscreenWindow::Open(int width, int height) {
    // The skip and fatal assertion macros return without a value, so they need a void function;
    // the outcome is read from the members instead.
    OpenOrSkip(width, height);
    return window && renderer;
}

void OffscreenWindow::OpenOrSkip(int width, int height) {
    // Once this machine has made an offscreen context, failing to make another is a fault, not a
    // machine without the driver.
    const bool reopening = window != nullptr;
    // This empties `window`, so `reopening` has to be taken before it.
    Close();
    std::string error;
    WindowOptions options;
    options.offscreen = true;
    if (width > 0) options.width = width;
    if (height > 0) options.height = height;
    window = SdlWindow::Open(options, error);
    if (!window && reopening) FAIL() << "the offscreen window could not be opened again: " << error;
    if (!window) GTEST_SKIP() << "no OpenGL context can be made offscreen here: " << error;
    renderer = GlRenderer::Create(*window, error);
    ASSERT_TRUE(renderer) << error;
}

void OffscreenWindow::Close() {
    // The renderer was created on the window, so it goes first.
    renderer.reset();
    window.reset();
}

Screenshot OffscreenWindow::Shoot() const {
    // One file a shot, named by the process: the tests of one binary may run side by side.
    static std::atomic<int> shots{0};
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() /
        ("kaltor-shot-" + std::to_string(::getpid()) + "-" + std::to_string(shots++) + ".png");
    Screenshot shot;
    std::string error;
    if (!renderer) {
        ADD_FAILURE() << "no renderer to take a screenshot with: open the window first";
        return shot;
    }
    if (!renderer->SaveScreenshot(file.string(), error)) {
        ADD_FAILURE() << error;
        return shot;
    }
    int channels = 0;
    // The final 3 forces three channels whatever the PNG holds, which the size computed below
    // relies on.
    stbi_uc* data = stbi_load(file.c_str(), &shot.width, &shot.height, &channels, 3);
    if (data) {
        shot.rgb.assign(data, data + static_cast<size_t>(shot.width) * static_cast<size_t>(shot.height) * 3);
        stbi_image_free(data);
    } else {
        ADD_FAILURE() << "the screenshot " << file << " cannot be read back: " << stbi_failure_reason();
    }
    std::filesystem::remove(file);
    return shot;
}

platform::RenderFrame FrameSeenThrough(const platform::CameraView& lens, platform::Color background) {
    platform::RenderFrame frame;
    // Only the position and view come from the lens; its width, height and nearClip are not
    // carried over.
    frame.camera.present = true;
    frame.camera.position = lens.position;
    frame.camera.backgroundColor = background;
    frame.camera.view = platform::ViewMatrix(lens);
    return frame;
}

}  // namespace kaltor::sdl
