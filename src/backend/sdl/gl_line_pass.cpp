/*
 * Draws the frame's ready-made ribbon triangles with one blended call. Create links the program,
 * looks up its uniforms and records the vertex layout once; Draw then sends the whole vertex list
 * anew each time. Draw sets blending and depth writes itself and puts both back, but it relies on
 * the depth test the mesh pass enabled.
 */
#include "backend/sdl/gl_line_pass.h"

#include "backend/sdl/gl_program.h"
#include "backend/sdl/gl_shaders.h"
#include "backend/sdl/gl_vertex_array.h"

#include <cstddef>
#include <glm/gtc/type_ptr.hpp>

namespace kaltor::sdl {

std::unique_ptr<GlLinePass> GlLinePass::Create(GlApi& gl, std::string& error) {
    std::unique_ptr<GlLinePass> pass(new GlLinePass(gl));
    const ShaderSources sources = LineShaders();
    pass->program_ = LinkProgram(gl, sources.vertex.c_str(), sources.fragment.c_str(), error);
    // Returning here destroys the half-made pass; its names are still 0, which GL's delete calls
    // ignore.
    if (!pass->program_) return nullptr;
    pass->view_ = gl.GetUniformLocation(pass->program_, "uView");
    pass->projection_ = gl.GetUniformLocation(pass->program_, "uProjection");
    pass->fogColor_ = gl.GetUniformLocation(pass->program_, "uFogColor");
    pass->fogDensity_ = gl.GetUniformLocation(pass->program_, "uFogDensity");
    // Location 0 takes three position floats from the start of the vertex, location 1 four colour
    // floats from r, matching the line shader's inputs.
    MakeVertexArray(gl, pass->vao_, pass->buffer_, sizeof(LineVertex),
                    {{0, 3, 0}, {1, 4, offsetof(LineVertex, r)}});
    gl.BindVertexArray(0);
    return pass;
}

GlLinePass::~GlLinePass() {
    gl_.DeleteBuffers(1, &buffer_);
    gl_.DeleteVertexArrays(1, &vao_);
    gl_.DeleteProgram(program_);
}

void GlLinePass::Draw(const std::vector<LineVertex>& lines, const SceneView& view) {
    if (lines.empty()) return;
    gl_.Disable(GL_CULL_FACE);  // a ribbon has no back
    gl_.DepthMask(GL_FALSE);
    gl_.Enable(GL_BLEND);
    gl_.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    gl_.UseProgram(program_);
    gl_.UniformMatrix4fv(view_, 1, GL_FALSE, glm::value_ptr(view.view));
    gl_.UniformMatrix4fv(projection_, 1, GL_FALSE, glm::value_ptr(view.projection));
    gl_.Uniform3f(fogColor_, view.fogColor.r, view.fogColor.g, view.fogColor.b);
    gl_.Uniform1f(fogDensity_, view.fogDensity);
    gl_.BindVertexArray(vao_);
    gl_.BindBuffer(GL_ARRAY_BUFFER, buffer_);
    // Replacing the whole store lets the driver hand out fresh memory instead of waiting for an
    // earlier draw.
    gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(lines.size() * sizeof(LineVertex)), lines.data(),
                   GL_STREAM_DRAW);
    // The count is in vertices: 12 of them make four triangles.
    gl_.DrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(lines.size()));
    gl_.DepthMask(GL_TRUE);
    gl_.Disable(GL_BLEND);
}

}  // namespace kaltor::sdl
