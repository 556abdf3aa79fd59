#include "backend/sdl/instance_visibility.h"

#include <algorithm>
#include <cmath>

namespace kaltor::sdl {

using assets::MeshDetail;
using assets::MeshShape;

ShapeExtent ExtentOf(MeshShape shape) {
    // The unit shapes of mesh_library.h: cube 1, sphere 1 across, capsule and cylinder 1 wide and
    // 2 tall, plane 10 × 10, quad 1 × 1.
    switch (shape) {
        case MeshShape::Cube:
            return {0.8661f, 0};  // half the diagonal, rounded up
        case MeshShape::Sphere:
            return {0.5f, 0.5f};
        case MeshShape::Capsule:
            return {1.0f, 0.5f};
        case MeshShape::Cylinder:
            return {1.1181f, 0.5f};
        case MeshShape::Plane:
            return {7.0711f, 0};
        case MeshShape::Quad:
            return {0.7072f, 0};
    }
    return {1.0f, 0};
}

InstanceSight SeeInstance(const InstanceCamera& camera, MeshShape shape, const glm::mat4& world) {
    InstanceSight sight;
    const glm::vec3 centre = glm::vec3(camera.view * world[3]);
    sight.depth = centre.z;
    // The longest of the world matrix's axes bounds how far any point of the shape is taken.
    const float stretch = std::max({glm::length(glm::vec3(world[0])), glm::length(glm::vec3(world[1])),
                                    glm::length(glm::vec3(world[2]))});
    const ShapeExtent extent = ExtentOf(shape);
    const float radius = extent.bound * stretch;
    if (!std::isfinite(radius) || !std::isfinite(centre.x) || !std::isfinite(centre.y) ||
        !std::isfinite(centre.z))
        return sight;  // nothing sensible to draw; the driver would only be handed garbage
    if (centre.z + radius < camera.nearClip || centre.z - radius > camera.farClip) return sight;
    // The side planes through the eye: x·sx = z at the right edge (sx the projection's x scale),
    // their outward normals (sx, 0, -1) and (-sx, 0, -1) before normalising, and so for y.
    const float sx = camera.projection[0][0], sy = camera.projection[1][1];
    auto beyond = [&](float along, float scale) {
        const float length = std::sqrt(scale * scale + 1);
        return (along * scale - centre.z) / length > radius || (-along * scale - centre.z) / length > radius;
    };
    if (beyond(centre.x, sx) || beyond(centre.y, sy)) return sight;
    sight.visible = true;
    if (extent.round > 0) {
        // Measured at the side of it nearest the eye; across the near plane it is large anyway.
        const float round = extent.round * stretch;
        const float depth = std::max(centre.z - round, camera.nearClip);
        const float pixels = round * sy * camera.viewportHeight * 0.5f / depth;
        if (pixels < kCoarseBelowPixels) sight.detail = MeshDetail::Coarse;
    }
    return sight;
}

}  // namespace kaltor::sdl
