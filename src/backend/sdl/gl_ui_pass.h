#pragma once
// The UI's draw list over the window at full size (ui_geometry_builder.h): batches in their order,
// each with its fill's program, its blending and its clip as a scissor box. Only the SDL backend's
// .cpp files include this.

#include "backend/sdl/gl_api.h"
#include "backend/sdl/gl_atlas_textures.h"
#include "backend/sdl/gl_shaders.h"
#include "backend/sdl/ui_geometry_builder.h"

#include <array>
#include <memory>
#include <string>

namespace kaltor::sdl {

class GlUiPass {
public:
    // Null, with the driver's complaint and what to do in `error`, when a program does not link.
    static std::unique_ptr<GlUiPass> Create(GlApi& gl, std::string& error);
    ~GlUiPass();
    GlUiPass(const GlUiPass&) = delete;
    GlUiPass& operator=(const GlUiPass&) = delete;

    // Into the bound back buffer, `width` × `height` pixels; leaves the scissor test off.
    void Draw(const UiGeometry& ui, int width, int height, const GlAtlasTextures& atlases);

private:
    explicit GlUiPass(GlApi& gl) : gl_(gl) {}

    GlApi& gl_;
    std::array<GLuint, kUiFillCount> programs_{};
    std::array<GLint, kUiFillCount> screenUniforms_{};
    GLuint vao_ = 0, buffer_ = 0;
};

}  // namespace kaltor::sdl
