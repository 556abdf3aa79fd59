#pragma once
// Where the 3D scene is drawn: an offscreen colour texture with a 16-bit depth buffer, at the
// window's size or a share of it, then stretched over the window before the UI is drawn on top at
// full size. Only the SDL backend's .cpp files include this.
//
// Made for Mesa's software rasteriser, where the scene's cost is mostly the pixels it fills and the
// triangles it sets up: a scene at half the width and height fills a quarter of the pixels, and
// the UI, where sharp text and icons show, keeps every pixel. The stretch itself is one textured
// layer over the window, a fixed cost whatever the share (docs/rendering.md has figures), less the
// pixels opaque UI rectangles will paint over.
// The window has no depth buffer: with a colour-only back buffer the rasteriser clears and blends
// the 2D layers markedly faster (an empty frame about four times, the main screen a third faster,
// as measured on llvmpipe).

#include "backend/sdl/gl_api.h"
#include "backend/sdl/scene_scale.h"
#include "backend/sdl/screen_box.h"

#include <memory>
#include <string>
#include <vector>

namespace kaltor::sdl {

class SceneTarget {
public:
    // Null, with what went wrong and what to do in `error`, when the driver cannot draw offscreen.
    static std::unique_ptr<SceneTarget> Create(GlApi& gl, std::string& error);
    ~SceneTarget();
    SceneTarget(const SceneTarget&) = delete;
    SceneTarget& operator=(const SceneTarget&) = delete;

    // Binds the target for drawing at `size`, remade when the size changed, with the viewport set.
    // False, with the window's back buffer bound again, when the driver cannot make it that size.
    bool BindAt(SceneSize size);
    // Draws what the target holds over the back buffer (`width` × `height`), its pixels repeated
    // at whole ratios and smoothed at any other (StretchFilterIsNearest), except where `covered`
    // (window pixels, origin top left) says something opaque will be drawn on top anyway; leaves
    // the back buffer bound with its viewport set and blending off.
    void StretchOverWindow(int width, int height, const std::vector<ScreenBox>& covered = {});

private:
    explicit SceneTarget(GlApi& gl) : gl_(gl) {}
    bool Make(SceneSize size);
    void Release();

    GlApi& gl_;
    GLuint program_ = 0, vao_ = 0, buffer_ = 0;
    GLint screen_ = -1;
    std::vector<ScreenBox> parts_;  // kept to reuse their memory
    std::vector<float> corners_;
    GLuint framebuffer_ = 0, colour_ = 0, depth_ = 0;
    SceneSize size_{0, 0};
    GLint filter_ = 0;  // the colour texture's, as last set
};

}  // namespace kaltor::sdl
