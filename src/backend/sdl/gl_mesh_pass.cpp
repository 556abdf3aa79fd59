#include "backend/sdl/gl_mesh_pass.h"

#include "backend/sdl/gl_program.h"
#include "backend/sdl/gl_shaders.h"
#include "backend/sdl/gl_vertex_array.h"

#include <cstddef>
#include <cstdint>
#include <glm/gtc/type_ptr.hpp>
#include <iterator>

namespace kaltor::sdl {

using assets::MeshDetail;
using assets::MeshShape;
using assets::MeshVertex;

std::unique_ptr<GlMeshPass> GlMeshPass::Create(GlApi& gl, std::string& error) {
    std::unique_ptr<GlMeshPass> pass(new GlMeshPass(gl));
    const ShaderSources sources = MeshShaders();
    pass->program_ = LinkProgram(gl, sources.vertex.c_str(), sources.fragment.c_str(), error);
    if (!pass->program_) return nullptr;
    auto uniform = [&](const char* name) { return gl.GetUniformLocation(pass->program_, name); };
    pass->uniforms_ = {uniform("uView"),           uniform("uProjection"), uniform("uAmbient"),
                       uniform("uLightDirection"), uniform("uFogColor"),   uniform("uFogDensity")};
    pass->MakeMeshes();
    return pass;
}

GlMeshPass::~GlMeshPass() {
    for (MeshBuffers& m : meshes_) {
        GLuint buffers[] = {m.vertices, m.indices, m.instances};
        gl_.DeleteBuffers(3, buffers);
        gl_.DeleteVertexArrays(1, &m.vao);
    }
    gl_.DeleteProgram(program_);
}

void GlMeshPass::MakeMeshes() {
    for (size_t s = 0; s < kMeshSlotCount; ++s) {
        assets::MeshData data = assets::BuildMesh(static_cast<MeshShape>(s / assets::kMeshDetailCount),
                                                  static_cast<MeshDetail>(s % assets::kMeshDetailCount));
        MeshBuffers& m = meshes_[s];
        MakeVertexArray(gl_, m.vao, m.vertices, sizeof(MeshVertex),
                        {{0, 3, 0}, {1, 3, offsetof(MeshVertex, normal)}});
        gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                       data.vertices.data(), GL_STATIC_DRAW);
        gl_.GenBuffers(1, &m.indices);
        gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indices);
        gl_.BufferData(GL_ELEMENT_ARRAY_BUFFER,
                       static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint16_t)), data.indices.data(),
                       GL_STATIC_DRAW);
        m.indexCount = static_cast<GLsizei>(data.indices.size());
        gl_.GenBuffers(1, &m.instances);
        gl_.BindBuffer(GL_ARRAY_BUFFER, m.instances);
        // The world matrix takes four locations, a column each, and the colour the fifth.
        const GLsizei stride = kInstanceFloats * sizeof(float);
        for (GLuint col = 0; col < 5; ++col) {
            gl_.EnableVertexAttribArray(2 + col);
            gl_.VertexAttribPointer(2 + col, 4, GL_FLOAT, GL_FALSE, stride,
                                    reinterpret_cast<void*>(static_cast<uintptr_t>(col * 4 * sizeof(float))));
            gl_.VertexAttribDivisor(2 + col, 1);
        }
    }
    gl_.BindVertexArray(0);
}

void GlMeshPass::Draw(const MeshInstanceLists& instances, const SceneView& view, bool software) {
    gl_.Enable(GL_DEPTH_TEST);
    gl_.DepthFunc(GL_LEQUAL);
    gl_.Disable(GL_BLEND);
    gl_.UseProgram(program_);
    gl_.UniformMatrix4fv(uniforms_.view, 1, GL_FALSE, glm::value_ptr(view.view));
    gl_.UniformMatrix4fv(uniforms_.projection, 1, GL_FALSE, glm::value_ptr(view.projection));
    gl_.Uniform3f(uniforms_.ambient, view.ambient.r, view.ambient.g, view.ambient.b);
    glm::vec3 light = glm::normalize(glm::vec3(0.3f, -1.0f, 0.5f));  // from above, a little behind
    gl_.Uniform3f(uniforms_.lightDirection, light.x, light.y, light.z);
    gl_.Uniform3f(uniforms_.fogColor, view.fogColor.r, view.fogColor.g, view.fogColor.b);
    gl_.Uniform1f(uniforms_.fogDensity, view.fogDensity);
    // The meshes wind counter-clockwise by the right-hand rule about their outward normals; in
    // the world's left-handed axes (x right, y up, z forward) that is clockwise as seen.
    gl_.FrontFace(GL_CW);
    gl_.CullFace(GL_BACK);
    // The ground and walls last: most of what they cover is hidden behind the crowd drawn first.
    constexpr MeshShape kDrawOrder[] = {MeshShape::Capsule,  MeshShape::Sphere, MeshShape::Cube,
                                        MeshShape::Cylinder, MeshShape::Quad,   MeshShape::Plane};
    static_assert(std::size(kDrawOrder) == assets::kMeshShapeCount);
    for (size_t slot = 0; slot < std::size(kDrawOrder) * assets::kMeshDetailCount; ++slot) {
        // The full cut of a shape first: those instances are the nearer ones.
        const MeshShape shape = kDrawOrder[slot / assets::kMeshDetailCount];
        const size_t s = MeshSlot(shape, static_cast<MeshDetail>(slot % assets::kMeshDetailCount));
        const std::vector<float>& list = instances.Slot(s);
        if (list.empty()) continue;
        const MeshBuffers& m = meshes_[s];
        if (assets::IsClosedShape(shape))
            gl_.Enable(GL_CULL_FACE);
        else
            gl_.Disable(GL_CULL_FACE);
        gl_.BindVertexArray(m.vao);
        gl_.BindBuffer(GL_ARRAY_BUFFER, m.instances);
        gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.size() * sizeof(float)), list.data(),
                       GL_STREAM_DRAW);
        gl_.DrawElementsInstanced(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_SHORT, nullptr,
                                  static_cast<GLsizei>(list.size() / kInstanceFloats));
        // A software rasteriser starts on what was drawn only when it is flushed, and this thread
        // spends about as long setting the crowd's triangles up as its workers spend filling them
        // in: flushed shape by shape, the two overlap instead of taking turns.
        if (software) gl_.Flush();
    }
}

}  // namespace kaltor::sdl
