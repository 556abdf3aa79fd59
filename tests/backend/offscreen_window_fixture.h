// What the tests that draw for real share: an offscreen window with its renderer, skipped on a
// machine that can make no OpenGL context without a display, and the screenshot read back as pixels.

#pragma once

#include "backend/sdl/gl_renderer.h"
#include "backend/sdl/sdl_window.h"
#include "platform/render/projection.h"
#include "platform/render/render_frame.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace kaltor::sdl {

struct Rgb {
    int r = 0, g = 0, b = 0;
};

// Whether every channel of `p` is within `tolerance` of `c`'s on the 0..255 scale.
bool Near(Rgb p, platform::Color c, int tolerance = 6);

// A screenshot as a player sees it, row 0 at the top. Empty when it could not be taken.
struct Screenshot {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;

    bool empty() const { return rgb.empty(); }
    // Off the picture there is no colour: -1 in every channel, near none, so a check there fails
    // instead of reading past the pixels.
    Rgb At(int x, int y) const;
};

class OffscreenWindow {
public:
    // Opens a window of `width` × `height` pixels (the window's default size where 0) and the
    // renderer for it, closing the ones open before. Skips the running test when no offscreen OpenGL
    // context can be made here and fails it when the renderer cannot start or a window cannot be
    // opened again; returns whether both are ready, so the caller can return at once otherwise.
    bool Open(int width = 0, int height = 0);
    // Closes the renderer and then its window.
    void Close();
    // Takes a screenshot through the renderer's PNG path and reads the file back; a failure is
    // reported on the running test and gives an empty picture.
    Screenshot Shoot() const;

    std::unique_ptr<SdlWindow> window;
    std::unique_ptr<GlRenderer> renderer;

private:
    void OpenOrSkip(int width, int height);
};

// A frame whose camera stands where `lens` does and sees what it sees, drawing on `background`.
platform::RenderFrame FrameSeenThrough(const platform::CameraView& lens, platform::Color background);

}  // namespace kaltor::sdl
