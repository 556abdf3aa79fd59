// The 3D pass's instance lists: every mesh item lands in its shape's list at the detail it is seen
// at, particles as small spheres, unseen ones are left out, and each list runs nearest first.

#include "backend/sdl/mesh_instance_lists.h"

#include "instance_camera_fixture.h"
#include "platform/render/projection.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <vector>

namespace kaltor::sdl {

using assets::MeshDetail;
using assets::MeshShape;

namespace {

using testing::Eye;

platform::RenderItem Mesh(const char* name, glm::vec3 at, platform::Color color = {1, 1, 1, 1}) {
    platform::RenderItem item;
    item.kind = platform::RenderKind::Mesh;
    item.name = name;
    item.world = glm::translate(glm::mat4(1.0f), at);
    item.color = color;
    return item;
}

// The depth (the world matrix's z translation) of each instance of a list, in its order.
std::vector<float> Depths(const std::vector<float>& list) {
    std::vector<float> depths;
    for (size_t i = 0; i + kInstanceFloats <= list.size(); i += kInstanceFloats)
        depths.push_back(list[i + 14]);
    return depths;
}

TEST(MeshInstanceListsTest, SortsEachShapeNearestFirstAndLeavesOutWhatIsNotSeen) {
    MeshInstanceLists lists;
    const std::vector<platform::RenderItem> items = {
        Mesh("Capsule", {0, 0, 9}),
        Mesh("Enemy Capsule", {0, 0, 4}),
        Mesh("Box", {0, 0, 6}),
        Mesh("capsule", {0, 0, -5}),  // behind the eye
        Mesh("Capsule", {0, 0, 6}, {0.2f, 0.4f, 0.6f, 0.8f}),
    };
    lists.Collect(items, Eye());
    const std::vector<float>& capsules = lists.Slot(MeshSlot(MeshShape::Capsule, MeshDetail::Full));
    EXPECT_EQ(Depths(capsules), (std::vector<float>{4, 6, 9}));
    // The colour travels with its instance through the sort.
    ASSERT_EQ(capsules.size(), 3u * kInstanceFloats);
    EXPECT_EQ(
        std::vector<float>(capsules.begin() + kInstanceFloats + 16, capsules.begin() + 2 * kInstanceFloats),
        (std::vector<float>{0.2f, 0.4f, 0.6f, 0.8f}));
    EXPECT_EQ(Depths(lists.Slot(MeshSlot(MeshShape::Cube, MeshDetail::Full))), (std::vector<float>{6}));

    // A frame without a camera draws nothing; the next frame's lists replace the last one's.
    lists.Clear();
    EXPECT_TRUE(lists.Slot(MeshSlot(MeshShape::Capsule, MeshDetail::Full)).empty());
    lists.Collect({Mesh("Capsule", {0, 0, 5})}, Eye());
    lists.Collect({Mesh("Capsule", {0, 0, 7})}, Eye());
    EXPECT_EQ(Depths(lists.Slot(MeshSlot(MeshShape::Capsule, MeshDetail::Full))), (std::vector<float>{7}));
}

TEST(MeshInstanceListsTest, ParticlesAreSpheresOfTheirSizeAtTheirPoints) {
    platform::RenderItem particles;
    particles.kind = platform::RenderKind::Particles;
    particles.points = {{0, 0, 8}, {0, 0, 3}, {0, 0, -4}};
    particles.size = 0.1f;
    MeshInstanceLists lists;
    lists.Collect({particles}, Eye());
    // Small enough to take the coarse cut; the point behind the eye is left out.
    const std::vector<float>& spheres = lists.Slot(MeshSlot(MeshShape::Sphere, MeshDetail::Coarse));
    EXPECT_EQ(Depths(spheres), (std::vector<float>{3, 8}));
    ASSERT_FALSE(spheres.empty());
    EXPECT_FLOAT_EQ(spheres[0], 0.1f) << "the sphere is not scaled to the particle's size";
    EXPECT_TRUE(lists.Slot(MeshSlot(MeshShape::Sphere, MeshDetail::Full)).empty());
}

}  // namespace
}  // namespace kaltor::sdl
