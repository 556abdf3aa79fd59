/*
 * Turns a vertex and a fragment source into a linked GL program. LinkProgram compiles both stages
 * through Compile, which returns 0 and puts the driver's log into `error` on failure. A failing
 * path deletes the GL objects made so far before it returns 0, and on success the caller owns the
 * program.
 */
#include "backend/sdl/gl_program.h"

#include <fmt/format.h>

namespace kaltor::sdl {

namespace {

GLuint Compile(GlApi& gl, GLenum type, const char* source, std::string& error) {
    GLuint shader = gl.CreateShader(type);
    gl.ShaderSource(shader, 1, &source, nullptr);
    gl.CompileShader(shader);
    GLint ok = 0;
    gl.GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        gl.GetShaderInfoLog(shader, sizeof log, nullptr, log);
        error =
            fmt::format("the OpenGL driver refused a shader ({}); update Mesa or run with --headless", log);
        gl.DeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GLuint LinkProgram(GlApi& gl, const char* vertexSource, const char* fragmentSource, std::string& error) {
    GLuint vs = Compile(gl, GL_VERTEX_SHADER, vertexSource, error);
    if (!vs) return 0;
    GLuint fs = Compile(gl, GL_FRAGMENT_SHADER, fragmentSource, error);
    if (!fs) {
        gl.DeleteShader(vs);
        return 0;
    }
    GLuint program = gl.CreateProgram();
    gl.AttachShader(program, vs);
    gl.AttachShader(program, fs);
    gl.LinkProgram(program);
    // Deleting an attached shader just marks it: GL keeps it until the program itself is deleted.
    // Dropping both here, before the link check, covers the failing path too.
    gl.DeleteShader(vs);
    gl.DeleteShader(fs);
    GLint ok = 0;
    gl.GetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        gl.GetProgramInfoLog(program, sizeof log, nullptr, log);
        error = fmt::format(
            "the OpenGL driver could not link a shader ({}); update Mesa or run with --headless", log);
        gl.DeleteProgram(program);
        return 0;
    }
    return program;
}

}  // namespace kaltor::sdl
