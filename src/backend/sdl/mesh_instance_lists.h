#pragma once
// The 3D pass's instances, gathered from a frame: each mesh item, and each particle as a small
// sphere, becomes a world matrix and a colour in the list of its shape at the detail it is seen at,
// nearest first. Instances outside the view are left out (instance_visibility.h). Free of GL.

#include "assets/meshes/mesh_library.h"
#include "backend/sdl/instance_visibility.h"
#include "platform/render/render_frame.h"

#include <array>
#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

namespace kaltor::sdl {

inline constexpr int kInstanceFloats = 20;  // a world matrix and a colour

// Each shape at each detail has its own list (and its own buffers in the pass that draws them).
inline constexpr size_t kMeshSlotCount =
    static_cast<size_t>(assets::kMeshShapeCount) * assets::kMeshDetailCount;
constexpr size_t MeshSlot(assets::MeshShape shape, assets::MeshDetail detail) {
    return static_cast<size_t>(shape) * assets::kMeshDetailCount + static_cast<size_t>(detail);
}

class MeshInstanceLists {
public:
    // The frame's meshes and particles as `eye` sees them, in place of the last frame's.
    void Collect(const std::vector<platform::RenderItem>& items, const InstanceCamera& eye);
    // No instances at all (a frame without a camera).
    void Clear();

    // kInstanceFloats floats an instance: the world matrix by columns, then r, g, b, a.
    const std::vector<float>& Slot(size_t slot) const { return instances_[slot]; }

private:
    assets::MeshShape ShapeOf(const std::string& name);

    struct SortedInstance {
        float depth;
        float floats[kInstanceFloats];
    };
    std::array<std::vector<float>, kMeshSlotCount> instances_;
    std::array<std::vector<SortedInstance>, kMeshSlotCount> sorting_;  // kept to reuse its memory
    std::unordered_map<std::string, assets::MeshShape> shapeByName_;
};

}  // namespace kaltor::sdl
