#pragma once
// The OpenGL 3.3 core functions the renderer uses, fetched from the driver through SDL once a
// context is current. Only the SDL backend's .cpp files include this; nothing above the backend
// sees a GL type.

#define GL_GLEXT_PROTOTYPES 1
#include <SDL_opengl.h>

#include <string>

namespace kaltor::sdl {

// Laid out by hand: clang-format staggers a long run of macro calls.
// clang-format off
#define KALTOR_GL_FUNCTIONS(X)                                                                     \
    X(GetString) X(GetError) X(CullFace) X(FrontFace) X(Viewport) X(ClearColor) X(Clear)           \
    X(Enable) X(Disable) X(BlendFunc) X(Scissor) X(DepthFunc) X(DepthMask) X(Finish) X(Flush)      \
    X(PixelStorei) X(ReadPixels) X(ReadBuffer) X(CreateShader) X(ShaderSource) X(CompileShader)    \
    X(GetShaderiv) X(GetShaderInfoLog) X(DeleteShader) X(CreateProgram) X(AttachShader)            \
    X(LinkProgram) X(GetProgramiv) X(GetProgramInfoLog) X(DeleteProgram) X(UseProgram)             \
    X(GetUniformLocation) X(Uniform1i) X(Uniform1f) X(Uniform2f) X(Uniform3f) X(Uniform4f)         \
    X(UniformMatrix4fv) X(GenVertexArrays) X(BindVertexArray) X(DeleteVertexArrays)                \
    X(GenBuffers) X(BindBuffer) X(BufferData) X(DeleteBuffers) X(EnableVertexAttribArray)          \
    X(VertexAttribPointer) X(VertexAttribDivisor) X(DrawArrays) X(DrawElementsInstanced)           \
    X(GenTextures) X(BindTexture) X(TexImage2D) X(TexSubImage2D) X(TexParameteri)                  \
    X(DeleteTextures) X(ActiveTexture) X(GenFramebuffers) X(BindFramebuffer)                       \
    X(DeleteFramebuffers) X(FramebufferRenderbuffer) X(CheckFramebufferStatus)                     \
    X(GenRenderbuffers) X(BindRenderbuffer) X(RenderbufferStorage) X(DeleteRenderbuffers)          \
    X(FramebufferTexture2D)
// clang-format on

struct GlApi {
#define KALTOR_GL_MEMBER(name) decltype(&::gl##name) name = nullptr;
    KALTOR_GL_FUNCTIONS(KALTOR_GL_MEMBER)
#undef KALTOR_GL_MEMBER

    // Needs a current context. False, with the names of the missing functions in `error`, when the
    // driver lacks any of them.
    bool Load(std::string& error);
};

}  // namespace kaltor::sdl
