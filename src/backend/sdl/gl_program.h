#pragma once
// Compiles and links a GLSL program from its two stages. Only the SDL backend's .cpp files
// include this (it brings GL types with it).

#include "backend/sdl/gl_api.h"

#include <string>

namespace kaltor::sdl {

// The linked program, or 0 with the driver's complaint and what to do in `error`.
GLuint LinkProgram(GlApi& gl, const char* vertexSource, const char* fragmentSource, std::string& error);

}  // namespace kaltor::sdl
