#pragma once
// The scene's opaque shapes: the stand-in meshes uploaded once (a vertex and an index buffer for
// each shape at each detail), and each frame every shape's instances in one instanced draw call,
// lit by the ambient light and one fixed light from above, fogged. Only the SDL backend's .cpp
// files include this.

#include "backend/sdl/gl_api.h"
#include "backend/sdl/mesh_instance_lists.h"
#include "backend/sdl/scene_view.h"

#include <array>
#include <memory>
#include <string>

namespace kaltor::sdl {

class GlMeshPass {
public:
    // Null, with the driver's complaint and what to do in `error`, when the program does not link.
    static std::unique_ptr<GlMeshPass> Create(GlApi& gl, std::string& error);
    ~GlMeshPass();
    GlMeshPass(const GlMeshPass&) = delete;
    GlMeshPass& operator=(const GlMeshPass&) = delete;

    // Into the bound scene target, depth-tested and written, not blended. On a software rasteriser
    // (`software`) each shape is flushed on its own.
    void Draw(const MeshInstanceLists& instances, const SceneView& view, bool software);

private:
    explicit GlMeshPass(GlApi& gl) : gl_(gl) {}
    void MakeMeshes();

    struct MeshBuffers {
        GLuint vao = 0, vertices = 0, indices = 0, instances = 0;
        GLsizei indexCount = 0;
    };

    GlApi& gl_;
    GLuint program_ = 0;
    struct {
        GLint view = -1, projection = -1, ambient = -1, lightDirection = -1, fogColor = -1, fogDensity = -1;
    } uniforms_;
    std::array<MeshBuffers, kMeshSlotCount> meshes_{};
};

}  // namespace kaltor::sdl
