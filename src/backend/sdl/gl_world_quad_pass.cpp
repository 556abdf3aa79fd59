/*
 * Draws the world's sprites and texts as blended triangles, with one program per fill and one
 * vertex array and buffer shared by them all. Draw gives every program the frame's camera and fog,
 * uploads all vertices at once, then draws the batches in the order they arrive, so any sorting
 * for blending must already be done. It leaves the depth test as it finds it: the caller must have
 * it enabled for meshes to hide quads.
 */
#include "backend/sdl/gl_world_quad_pass.h"

#include "backend/sdl/gl_program.h"
#include "backend/sdl/gl_vertex_array.h"

#include <cstddef>
#include <glm/gtc/type_ptr.hpp>

namespace kaltor::sdl {

std::unique_ptr<GlWorldQuadPass> GlWorldQuadPass::Create(GlApi& gl, std::string& error) {
    std::unique_ptr<GlWorldQuadPass> pass(new GlWorldQuadPass(gl));
    for (size_t k = 0; k < kWorldQuadFillCount; ++k) {
        const auto fill = static_cast<WorldQuadFill>(k);
        const ShaderSources sources = WorldQuadShaders(fill);
        Program& w = pass->programs_[k];
        w.program = LinkProgram(gl, sources.vertex.c_str(), sources.fragment.c_str(), error);
        // The half-built pass is destroyed on return, taking the programs linked before this one
        // with it; deleting id zero does nothing.
        if (!w.program) return nullptr;
        auto uniform = [&](const char* name) { return gl.GetUniformLocation(w.program, name); };
        w.view = uniform("uView");
        w.projection = uniform("uProjection");
        w.fogDensity = uniform("uFogDensity");
        w.fogColor = uniform("uFogColor");
        gl.UseProgram(w.program);
        // The atlases' units (gl_atlas_textures.h).
        gl.Uniform1i(uniform("uTexture"), fill == WorldQuadFill::Sprite ? 1 : 0);
    }
    MakeVertexArray(gl, pass->vao_, pass->buffer_, sizeof(WorldVertex),
                    {{0, 3, 0}, {1, 2, offsetof(WorldVertex, u)}, {2, 4, offsetof(WorldVertex, r)}});
    gl.BindVertexArray(0);
    return pass;
}

GlWorldQuadPass::~GlWorldQuadPass() {
    gl_.DeleteBuffers(1, &buffer_);
    gl_.DeleteVertexArrays(1, &vao_);
    for (const Program& w : programs_) gl_.DeleteProgram(w.program);
}

void GlWorldQuadPass::Draw(const WorldQuadGeometry& quads, const SceneView& view,
                           const GlAtlasTextures& atlases) {
    // With nothing to draw, GL state is left untouched; otherwise face culling stays off after the
    // call.
    if (quads.batches.empty()) return;
    gl_.Disable(GL_CULL_FACE);  // seen from either side
    gl_.DepthMask(GL_FALSE);
    gl_.Enable(GL_BLEND);
    gl_.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Uniform values belong to a program, not to the context, so the camera and fog are set once
    // in each.
    for (const Program& w : programs_) {
        gl_.UseProgram(w.program);
        gl_.UniformMatrix4fv(w.view, 1, GL_FALSE, glm::value_ptr(view.view));
        gl_.UniformMatrix4fv(w.projection, 1, GL_FALSE, glm::value_ptr(view.projection));
        gl_.Uniform1f(w.fogDensity, view.fogDensity);
        gl_.Uniform3f(w.fogColor, view.fogColor.r, view.fogColor.g, view.fogColor.b);
    }
    atlases.Bind();
    gl_.BindVertexArray(vao_);
    gl_.BindBuffer(GL_ARRAY_BUFFER, buffer_);
    gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(quads.vertices.size() * sizeof(WorldVertex)),
                   quads.vertices.data(), GL_STREAM_DRAW);
    // No linked program is named zero, so the first batch always binds its own program.
    GLuint current = 0;
    for (const WorldQuadBatch& b : quads.batches) {
        GLuint program = programs_[static_cast<size_t>(b.fill)].program;
        if (program != current) {
            gl_.UseProgram(program);
            current = program;
        }
        gl_.DrawArrays(GL_TRIANGLES, static_cast<GLint>(b.firstVertex), static_cast<GLsizei>(b.vertexCount));
    }
    // The mask also governs depth clears: left off, the next clear of the depth buffer would do
    // nothing.
    gl_.DepthMask(GL_TRUE);
    gl_.Disable(GL_BLEND);
}

}  // namespace kaltor::sdl
