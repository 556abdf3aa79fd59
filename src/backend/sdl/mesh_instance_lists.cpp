/*
 * Turns a frame's items into flat float arrays, one per shape and detail. Collect passes each mesh
 * and particle through SeeInstance, files the visible ones with their depth in `sorting_`, sorts
 * each list, and packs the floats without the depth into `instances_`, which Slot hands out. Those
 * references show new contents after the next Collect or Clear.
 */
#include "backend/sdl/mesh_instance_lists.h"

#include <algorithm>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace kaltor::sdl {

using assets::MeshShape;

void MeshInstanceLists::Clear() {
    for (auto& list : instances_) list.clear();
}

void MeshInstanceLists::Collect(const std::vector<platform::RenderItem>& items, const InstanceCamera& eye) {
    Clear();
    // Clearing keeps the capacity, so later frames seldom allocate.
    for (auto& list : sorting_) list.clear();
    auto add = [&](MeshShape shape, const glm::mat4& world, const platform::Color& c) {
        const InstanceSight sight = SeeInstance(eye, shape, world);
        if (!sight.visible) return;
        SortedInstance i;
        i.depth = sight.depth;
        std::memcpy(i.floats, glm::value_ptr(world), 16 * sizeof(float));
        i.floats[16] = c.r;
        i.floats[17] = c.g;
        i.floats[18] = c.b;
        i.floats[19] = c.a;
        sorting_[MeshSlot(shape, sight.detail)].push_back(i);
    };
    for (const platform::RenderItem& item : items) {
        if (item.kind == platform::RenderKind::Mesh) {
            add(ShapeOf(item.name), item.world, item.color);
        } else if (item.kind == platform::RenderKind::Particles) {
            // The unit sphere is 1 across, so the item's size is the particle's diameter.
            for (const platform::Vec3& p : item.points)
                add(MeshShape::Sphere, glm::scale(glm::translate(glm::mat4(1.0f), p), glm::vec3(item.size)),
                    item.color);
        }
    }
    // Nearest first: the rasteriser tests depth before shading, so whatever a nearer instance
    // already covers costs the ones behind it next to nothing.
    for (size_t s = 0; s < sorting_.size(); ++s) {
        std::vector<SortedInstance>& list = sorting_[s];
        // SeeInstance reports non-finite positions as not visible, so no NaN depth can break this
        // ordering.
        std::sort(list.begin(), list.end(),
                  [](const SortedInstance& a, const SortedInstance& b) { return a.depth < b.depth; });
        // Sized exactly before copying: 3 instances take 60 floats.
        instances_[s].resize(list.size() * kInstanceFloats);
        float* out = instances_[s].data();
        for (const SortedInstance& i : list) {
            std::memcpy(out, i.floats, sizeof i.floats);
            out += kInstanceFloats;
        }
    }
}

// Mesh names repeat frame after frame; their shapes are looked up once.
MeshShape MeshInstanceLists::ShapeOf(const std::string& name) {
    // Entries stay for the object's lifetime; Clear does not drop them.
    auto it = shapeByName_.find(name);
    if (it == shapeByName_.end()) it = shapeByName_.emplace(name, assets::ShapeForMeshName(name)).first;
    return it->second;
}

}  // namespace kaltor::sdl
