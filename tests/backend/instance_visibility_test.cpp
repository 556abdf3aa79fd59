// Dropping instances outside the view and cutting far round ones coarsely must never lose a pixel
// that would have shown: a ball that reaches into the view is kept, and the shape's extent holds
// every vertex the renderer draws.

#include "backend/sdl/instance_visibility.h"

#include "instance_camera_fixture.h"
#include "platform/render/projection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <limits>

namespace kaltor::sdl {

using assets::MeshDetail;
using assets::MeshShape;

namespace {

using testing::Eye;

glm::mat4 At(glm::vec3 position, float scale = 1) {
    return glm::scale(glm::translate(glm::mat4(1.0f), position), glm::vec3(scale));
}

// Where the right edge of the view is at depth z (x = z / sx).
float RightEdgeAt(float z) {
    return z / Eye().projection[0][0];
}

// One shape placed in the world and what the eye must make of it.
template <typename Expected>
struct SightCase {
    const char* what;
    MeshShape shape;
    glm::mat4 world;
    Expected expected;

    InstanceSight See() const { return SeeInstance(Eye(), shape, world); }
};

TEST(InstanceVisibilityTest, KeepsWhatReachesIntoTheViewAndDropsTheRest) {
    const float edge = RightEdgeAt(10);
    const SightCase<bool> cases[] = {
        {"straight ahead", MeshShape::Capsule, At({0, 0, 10}), true},
        {"behind the eye", MeshShape::Capsule, At({0, 0, -5}), false},
        {"across the near plane", MeshShape::Sphere, At({0, 0, 0.1f}), true},
        {"beyond the far plane", MeshShape::Sphere, At({0, 0, 120}), false},
        {"centre off the right edge, side still in", MeshShape::Sphere, At({edge + 0.4f, 0, 10}), true},
        {"wholly off the right edge", MeshShape::Sphere, At({edge + 1.2f, 0, 10}), false},
        {"wholly off the left edge", MeshShape::Cube, At({-edge - 1.5f, 0, 10}), false},
        {"wholly above", MeshShape::Cube, At({0, 30, 10}), false},
        {"wholly below", MeshShape::Cube, At({0, -30, 10}), false},
        {"far off to the side but scaled up to reach in", MeshShape::Sphere, At({edge + 3, 0, 10}, 10), true},
        {"a ground plane reaching under the view", MeshShape::Plane, At({0, -8, 30}, 4), true},
        {"a stretched blade poking in from the side", MeshShape::Cube,
         glm::scale(At({edge + 1.5f, 0, 10}), glm::vec3(0.1f, 0.05f, 4)), true},
        {"a matrix of not-a-number", MeshShape::Cube, At({std::numeric_limits<float>::quiet_NaN(), 0, 10}),
         false},
    };
    for (const auto& c : cases) EXPECT_EQ(c.See().visible, c.expected) << c.what;
}

TEST(InstanceVisibilityTest, RoundShapesAreCutCoarselyOnlyWhenSmallOnScreen) {
    const SightCase<MeshDetail> cases[] = {
        {"a capsule near the eye", MeshShape::Capsule, At({0, 0, 5}), MeshDetail::Full},
        {"a capsule far away", MeshShape::Capsule, At({0, 0, 60}), MeshDetail::Coarse},
        {"a small sphere at middle distance", MeshShape::Sphere, At({0, 0, 20}, 0.35f), MeshDetail::Coarse},
        {"a big sphere at the same distance", MeshShape::Sphere, At({0, 0, 20}, 4), MeshDetail::Full},
        {"a cylinder far away", MeshShape::Cylinder, At({0, 0, 80}), MeshDetail::Coarse},
        {"a cube far away (nothing round to cut)", MeshShape::Cube, At({0, 0, 80}), MeshDetail::Full},
    };
    for (const auto& c : cases) {
        InstanceSight sight = c.See();
        EXPECT_TRUE(sight.visible) << c.what;
        EXPECT_EQ(sight.detail, c.expected) << c.what;
    }
    // The threshold is in pixels of what the scene is drawn into: a larger scene keeps detail
    // longer.
    InstanceCamera big = Eye();
    big.viewportHeight = 1920;
    EXPECT_EQ(SeeInstance(big, MeshShape::Capsule, At({0, 0, 60})).detail, MeshDetail::Full);
}

TEST(InstanceVisibilityTest, ExtentsHoldEveryVertexOfBothCuts) {
    for (int s = 0; s < assets::kMeshShapeCount; ++s) {
        const auto shape = static_cast<MeshShape>(s);
        const ShapeExtent extent = ExtentOf(shape);
        for (MeshDetail detail : {MeshDetail::Full, MeshDetail::Coarse}) {
            for (const assets::MeshVertex& v : assets::BuildMesh(shape, detail).vertices) {
                glm::vec3 p(v.position[0], v.position[1], v.position[2]);
                EXPECT_LE(glm::length(p), extent.bound + 1e-5f) << "shape " << s;
                if (extent.round > 0) {
                    EXPECT_LE(std::hypot(p.x, p.z), extent.round + 1e-5f) << "shape " << s;
                }
            }
        }
    }
}

}  // namespace
}  // namespace kaltor::sdl
