#pragma once
// Draws the game into the SDL window's OpenGL 3.3 core context: the 3D frame the RenderWorld built
// (stand-in shapes by mesh name, one instanced draw call per shape, lit and fogged; sprites and
// texts standing in the world, batched) into an offscreen scene at a share of the window's size,
// stretched over the window, and the UI's draw list on top at full size (coloured quads, generated
// icon sprites, fills, clips and text). It also writes screenshots.
//
// Create it after the window (whose context must be current) and draw each shown frame before
// SdlWindow::Present.

#include "backend/sdl/font_library.h"
#include "backend/sdl/sdl_window.h"
#include "platform/render/render_frame.h"
#include "platform/resources/sprite.h"
#include "platform/ui/text_measurer.h"
#include "platform/ui/ui_system.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace kaltor::sdl {

class GlRenderer {
public:
    // Null, with what went wrong and what to do in `error`, when the driver or the fonts fail.
    static std::unique_ptr<GlRenderer> Create(const SdlWindow& window, std::string& error,
                                              const FontFiles& fonts = {});
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Draws `frame` and then every canvas of `ui` into the back buffer, at the window's size.
    void Draw(platform::UiSystem& ui, const platform::RenderFrame& frame);
    // Draws the last frame again and writes it as a PNG. Works before or after Present, since it
    // does not rely on what the back buffer still holds.
    bool SaveScreenshot(const std::string& file, std::string& error);

    // Where registered sprites are found (the resources' LoadSprite, guarded by HasSprite): those
    // with pixels draw their pixels, those with a recipe draw it; every other name draws a
    // generated icon (docs/rendering.md has the rules).
    void SetSpriteLookup(std::function<const platform::Sprite*(std::string_view name)> lookup);
    // The share of the window's width and height the 3D world is drawn at before it is stretched
    // over the window (0.1 .. 1; the UI is always drawn at full size). 0, the default, picks it by
    // the window's size and the driver: all of it on graphics hardware, less on a software
    // rasteriser as the window grows (docs/rendering.md).
    void SetSceneScale(float scale);
    // The share the last Draw used.
    float sceneScale() const;
    // Waits until the driver has drawn everything asked so far (benchmarks time whole frames so).
    void Finish();

    // A measurer with the renderer's fonts, for UiSystem::SetTextMeasurer.
    std::unique_ptr<platform::TextMeasurer> MakeTextMeasurer() const;
    const FontLibrary& fonts() const { return *fonts_; }

private:
    struct Impl;
    GlRenderer() = default;
    // Draws the 3D pass and then the UI pass; `betweenPasses` (may be empty) runs in between,
    // while a software rasteriser is still filling in the scene.
    void Render(const std::function<void()>& betweenPasses);

    std::unique_ptr<Impl> impl_;
    std::shared_ptr<FontLibrary> fonts_;
};

}  // namespace kaltor::sdl
