#include "backend/sdl/scene_target.h"

#include "backend/sdl/gl_program.h"

namespace kaltor::sdl {

namespace {

// A rectangle over the whole viewport as two triangles (the rasteriser's fast path takes
// rectangles), its texture coordinates from the corners.
const char* const kStretchVertex = R"(#version 330 core
const vec2 kCorners[6] = vec2[6](vec2(-1.0, -1.0), vec2(1.0, -1.0), vec2(1.0, 1.0),
                                 vec2(-1.0, -1.0), vec2(1.0, 1.0), vec2(-1.0, 1.0));
out vec2 vUv;
void main() {
    vec2 corner = kCorners[gl_VertexID];
    vUv = corner * 0.5 + 0.5;
    gl_Position = vec4(corner, 0.0, 1.0);
}
)";

const char* const kStretchFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uScene;
out vec4 outColor;
void main() {
    outColor = texture(uScene, vUv);
}
)";

}  // namespace

std::unique_ptr<SceneTarget> SceneTarget::Create(GlApi& gl, std::string& error) {
    std::unique_ptr<SceneTarget> t(new SceneTarget(gl));
    t->program_ = LinkProgram(gl, kStretchVertex, kStretchFragment, error);
    if (!t->program_) return nullptr;
    gl.UseProgram(t->program_);
    gl.Uniform1i(gl.GetUniformLocation(t->program_, "uScene"), 0);
    gl.UseProgram(0);
    gl.GenVertexArrays(1, &t->vao_);  // the core profile draws nothing without one bound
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

void SceneTarget::StretchOverWindow(int width, int height) {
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
    gl_.BindVertexArray(vao_);
    gl_.DrawArrays(GL_TRIANGLES, 0, 6);
    gl_.BindVertexArray(0);
}

}  // namespace kaltor::sdl
