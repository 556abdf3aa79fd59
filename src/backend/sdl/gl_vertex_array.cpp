/*
 * Creates a vertex array with an empty buffer and records in it how each attribute is read.
 */
#include "backend/sdl/gl_vertex_array.h"

#include <cstdint>

namespace kaltor::sdl {

void MakeVertexArray(GlApi& gl, GLuint& vao, GLuint& buffer, GLsizei stride,
                     std::initializer_list<FloatAttribute> attributes) {
    gl.GenVertexArrays(1, &vao);
    gl.BindVertexArray(vao);
    gl.GenBuffers(1, &buffer);
    // Each pointer set below captures the buffer bound at that moment, so this bind must come
    // first.
    gl.BindBuffer(GL_ARRAY_BUFFER, buffer);
    for (const FloatAttribute& a : attributes) {
        gl.EnableVertexAttribArray(a.location);
        gl.VertexAttribPointer(a.location, a.count, GL_FLOAT, GL_FALSE, stride,
                               reinterpret_cast<void*>(static_cast<uintptr_t>(a.offset)));
    }
}

}  // namespace kaltor::sdl
