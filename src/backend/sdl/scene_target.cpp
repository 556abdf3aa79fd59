#include "backend/sdl/scene_target.h"

#include "backend/sdl/gl_program.h"
#include "backend/sdl/gl_shaders.h"

namespace kaltor::sdl {

std::unique_ptr<SceneTarget> SceneTarget::Create(GlApi& gl, std::string& error) {
    std::unique_ptr<SceneTarget> t(new SceneTarget(gl));
    const ShaderSources sources = StretchShaders();
    t->program_ = LinkProgram(gl, sources.vertex.c_str(), sources.fragment.c_str(), error);
    if (!t->program_) return nullptr;
    gl.UseProgram(t->program_);
    gl.Uniform1i(gl.GetUniformLocation(t->program_, "uScene"), 0);
    t->screen_ = gl.GetUniformLocation(t->program_, "uScreen");
    gl.UseProgram(0);
    gl.GenVertexArrays(1, &t->vao_);
    gl.BindVertexArray(t->vao_);
    gl.GenBuffers(1, &t->buffer_);
    gl.BindBuffer(GL_ARRAY_BUFFER, t->buffer_);
    gl.EnableVertexAttribArray(0);
    gl.VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    gl.BindVertexArray(0);
    // Try the formats now, so a driver that cannot draw offscreen is reported at start.
    if (!t->Make({16, 16})) {
        error =
            "the OpenGL driver cannot draw the 3D scene offscreen (a colour texture with a 16-bit depth "
            "buffer); update Mesa or run with --headless";
        return nullptr;
    }
    gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
    return t;
}

SceneTarget::~SceneTarget() {
    Release();
    if (vao_) gl_.DeleteVertexArrays(1, &vao_);
    if (buffer_) gl_.DeleteBuffers(1, &buffer_);
    if (program_) gl_.DeleteProgram(program_);
}

void SceneTarget::Release() {
    if (framebuffer_) gl_.DeleteFramebuffers(1, &framebuffer_);
    if (colour_) gl_.DeleteTextures(1, &colour_);
    if (depth_) gl_.DeleteRenderbuffers(1, &depth_);
    framebuffer_ = colour_ = depth_ = 0;
    size_ = {0, 0};
}

bool SceneTarget::Make(SceneSize size) {
    Release();
    gl_.GenTextures(1, &colour_);
    gl_.ActiveTexture(GL_TEXTURE0);
    gl_.BindTexture(GL_TEXTURE_2D, colour_);
    // BGRA is how the back buffer lays its pixels out, so the stretch need not swap channels. The
    // unsized format lets the driver keep the layout of the pixels it is given, where RGBA8 by name
    // may make it store RGBA (on llvmpipe the unsized one is a little cheaper to stretch).
    gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, size.width, size.height, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    filter_ = 0;  // set by the first stretch
    gl_.GenRenderbuffers(1, &depth_);
    gl_.BindRenderbuffer(GL_RENDERBUFFER, depth_);
    // 16 bits are plenty for a scene a few dozen units deep, and half what the rasteriser reads and
    // writes per pixel with a 32-bit buffer.
    gl_.RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, size.width, size.height);
    gl_.BindRenderbuffer(GL_RENDERBUFFER, 0);
    gl_.GenFramebuffers(1, &framebuffer_);
    gl_.BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    gl_.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_, 0);
    gl_.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    if (gl_.CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
        Release();
        return false;
    }
    size_ = size;
    return true;
}

bool SceneTarget::BindAt(SceneSize size) {
    if (framebuffer_ && size.width == size_.width && size.height == size_.height) {
        gl_.BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    } else if (!Make(size)) {
        return false;
    }
    gl_.Viewport(0, 0, size.width, size.height);
    return true;
}

void SceneTarget::StretchOverWindow(int width, int height, const std::vector<ScreenBox>& covered) {
    gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
    gl_.Viewport(0, 0, width, height);
    gl_.Disable(GL_DEPTH_TEST);
    gl_.Disable(GL_CULL_FACE);
    gl_.Disable(GL_BLEND);
    gl_.UseProgram(program_);
    gl_.ActiveTexture(GL_TEXTURE0);
    gl_.BindTexture(GL_TEXTURE_2D, colour_);
    const GLint filter = StretchFilterIsNearest(size_, width, height) ? GL_NEAREST : GL_LINEAR;
    if (filter != filter_) {
        gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        filter_ = filter;
    }
    const ScreenBox window{0, 0, static_cast<float>(width), static_cast<float>(height)};
    // Past a few dozen pieces the triangles would cost more than the pixels they spare.
    constexpr size_t kMostParts = 48;
    if (!SubtractAll(window, covered, kMostParts, parts_)) parts_.assign(1, window);
    corners_.clear();
    for (const ScreenBox& b : parts_)
        for (float c :
             {b.minX, b.minY, b.maxX, b.minY, b.maxX, b.maxY, b.minX, b.minY, b.maxX, b.maxY, b.minX, b.maxY})
            corners_.push_back(c);
    if (corners_.empty()) return;  // the UI covers the whole window
    gl_.Uniform2f(screen_, static_cast<float>(width), static_cast<float>(height));
    gl_.BindVertexArray(vao_);
    gl_.BindBuffer(GL_ARRAY_BUFFER, buffer_);
    gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(corners_.size() * sizeof(float)), corners_.data(),
                   GL_STREAM_DRAW);
    gl_.DrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(corners_.size() / 2));
    gl_.BindVertexArray(0);
}

}  // namespace kaltor::sdl
