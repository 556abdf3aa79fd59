/*
 * Links one program per fill at creation and keeps a single vertex array and buffer for the whole
 * UI. Draw uploads the frame's vertices in one go, then walks the batches in list order, each
 * naming its range of those vertices, its fill, its blending and its clip. Program and blend state
 * change only where a batch differs from the one before it. The GlApi is held by reference and
 * must outlive the pass, whose destructor still calls it.
 */
#include "backend/sdl/gl_ui_pass.h"

#include "backend/sdl/gl_program.h"
#include "backend/sdl/gl_vertex_array.h"

#include <algorithm>
#include <cstddef>

namespace kaltor::sdl {

std::unique_ptr<GlUiPass> GlUiPass::Create(GlApi& gl, std::string& error) {
    std::unique_ptr<GlUiPass> pass(new GlUiPass(gl));
    for (size_t k = 0; k < kUiFillCount; ++k) {
        const auto fill = static_cast<UiFill>(k);
        const ShaderSources sources = UiShaders(fill);
        GLuint program = LinkProgram(gl, sources.vertex.c_str(), sources.fragment.c_str(), error);
        // Leaving here destroys `pass`, which deletes the programs linked so far; GL ignores the
        // ids that are still zero.
        if (!program) return nullptr;
        pass->programs_[k] = program;
        pass->screenUniforms_[k] = gl.GetUniformLocation(program, "uScreen");
        // The atlases' units (gl_atlas_textures.h).
        if (fill != UiFill::Solid) {
            // Uniform1i writes to the program in use, and the value stays with that program, so
            // Draw need not set it again.
            gl.UseProgram(program);
            gl.Uniform1i(gl.GetUniformLocation(program, "uTexture"), fill == UiFill::Sprite ? 1 : 0);
        }
    }
    MakeVertexArray(gl, pass->vao_, pass->buffer_, sizeof(UiVertex),
                    {{0, 2, 0}, {1, 2, offsetof(UiVertex, u)}, {2, 4, offsetof(UiVertex, r)}});
    gl.BindVertexArray(0);
    return pass;
}

GlUiPass::~GlUiPass() {
    gl_.DeleteBuffers(1, &buffer_);
    gl_.DeleteVertexArrays(1, &vao_);
    for (GLuint program : programs_) gl_.DeleteProgram(program);
}

void GlUiPass::Draw(const UiGeometry& ui, int width, int height, const GlAtlasTextures& atlases) {
    gl_.Disable(GL_CULL_FACE);
    gl_.Disable(GL_DEPTH_TEST);
    gl_.Enable(GL_BLEND);
    gl_.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    if (ui.vertices.empty()) return;
    for (size_t k = 0; k < kUiFillCount; ++k) {
        gl_.UseProgram(programs_[k]);
        gl_.Uniform2f(screenUniforms_[k], static_cast<float>(width), static_cast<float>(height));
    }
    atlases.Bind();
    gl_.BindVertexArray(vao_);
    gl_.BindBuffer(GL_ARRAY_BUFFER, buffer_);
    gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(ui.vertices.size() * sizeof(UiVertex)),
                   ui.vertices.data(), GL_STREAM_DRAW);
    // Zero is no linked program's name, so the first batch selects its own, whatever the loop
    // above left in use.
    GLuint current = 0;
    // Mirrors the GL_BLEND enabled at the top; the two must start out equal.
    bool blending = true;
    for (const UiBatch& b : ui.batches) {
        GLuint program = programs_[static_cast<size_t>(b.fill)];
        if (program != current) {
            gl_.UseProgram(program);
            current = program;
        }
        if (b.blended != blending) {
            blending = b.blended;
            if (blending)
                gl_.Enable(GL_BLEND);
            else
                gl_.Disable(GL_BLEND);
        }
        if (b.clipped) {
            // In a window 600 high, a clip at y 10 and 50 tall starts at row 600 - 60 = 540. GL
            // rejects negative sizes, hence the clamps to 0.
            gl_.Enable(GL_SCISSOR_TEST);
            // GL counts scissor rows from the bottom.
            gl_.Scissor(b.clipX, height - (b.clipY + b.clipHeight), std::max(0, b.clipWidth),
                        std::max(0, b.clipHeight));
        } else {
            gl_.Disable(GL_SCISSOR_TEST);
        }
        gl_.DrawArrays(GL_TRIANGLES, static_cast<GLint>(b.firstVertex), static_cast<GLsizei>(b.vertexCount));
    }
    gl_.Disable(GL_SCISSOR_TEST);
}

}  // namespace kaltor::sdl
