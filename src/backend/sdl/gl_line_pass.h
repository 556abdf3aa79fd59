#pragma once
// The scene's trails and lines (line_strip_builder.h): every ribbon of the frame in one draw call
// after the opaque meshes, tested against their depth without writing it, so a trail's overlapping
// bends and crossing trails never hide one another; blended and fogged as the meshes are. Only the
// SDL backend's .cpp files include this.

#include "backend/sdl/gl_api.h"
#include "backend/sdl/line_strip_builder.h"
#include "backend/sdl/scene_view.h"

#include <memory>
#include <string>
#include <vector>

namespace kaltor::sdl {

class GlLinePass {
public:
    // Null, with the driver's complaint and what to do in `error`, when the program does not link.
    static std::unique_ptr<GlLinePass> Create(GlApi& gl, std::string& error);
    ~GlLinePass();
    GlLinePass(const GlLinePass&) = delete;
    GlLinePass& operator=(const GlLinePass&) = delete;

    void Draw(const std::vector<LineVertex>& lines, const SceneView& view);

private:
    explicit GlLinePass(GlApi& gl) : gl_(gl) {}

    GlApi& gl_;
    GLuint program_ = 0, vao_ = 0, buffer_ = 0;
    GLint view_ = -1, projection_ = -1, fogColor_ = -1, fogDensity_ = -1;
};

}  // namespace kaltor::sdl
