#pragma once
// A vertex array over a buffer of interleaved float attributes: the layout every pass of the
// renderer sets up once. Only the SDL backend's .cpp files include this (it brings GL types with it).

#include "backend/sdl/gl_api.h"

#include <cstddef>
#include <initializer_list>

namespace kaltor::sdl {

// One float attribute of a vertex: its location, how many floats, and where in the vertex.
struct FloatAttribute {
    GLuint location;
    GLint count;
    size_t offset;
};

// A vertex array over a new buffer whose vertices are `stride` bytes apart; both stay bound, so the
// caller may fill the buffer or add an index buffer to the array.
void MakeVertexArray(GlApi& gl, GLuint& vao, GLuint& buffer, GLsizei stride,
                     std::initializer_list<FloatAttribute> attributes);

}  // namespace kaltor::sdl
