#pragma once
// The scene's sprites and texts standing in the world (world_quad_builder.h): after the opaque
// meshes, tested against their depth but not writing it, so blended edges and overlapping labels
// never punch holes in one another; seen from either side, fogged as the meshes are. One program
// per fill, switched between the builder's batches. Only the SDL backend's .cpp files include this.

#include "backend/sdl/gl_api.h"
#include "backend/sdl/gl_atlas_textures.h"
#include "backend/sdl/gl_shaders.h"
#include "backend/sdl/scene_view.h"
#include "backend/sdl/world_quad_builder.h"

#include <array>
#include <memory>
#include <string>

namespace kaltor::sdl {

class GlWorldQuadPass {
public:
    // Null, with the driver's complaint and what to do in `error`, when a program does not link.
    static std::unique_ptr<GlWorldQuadPass> Create(GlApi& gl, std::string& error);
    ~GlWorldQuadPass();
    GlWorldQuadPass(const GlWorldQuadPass&) = delete;
    GlWorldQuadPass& operator=(const GlWorldQuadPass&) = delete;

    void Draw(const WorldQuadGeometry& quads, const SceneView& view, const GlAtlasTextures& atlases);

private:
    explicit GlWorldQuadPass(GlApi& gl) : gl_(gl) {}

    struct Program {
        GLuint program = 0;
        GLint view = -1, projection = -1, fogDensity = -1, fogColor = -1;
    };

    GlApi& gl_;
    std::array<Program, kWorldQuadFillCount> programs_{};
    GLuint vao_ = 0, buffer_ = 0;
};

}  // namespace kaltor::sdl
