// The stand-in meshes are drawn with their far side skipped, which is only right if every triangle
// faces outwards and none is empty.

#include "assets/meshes/mesh_library.h"

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include <algorithm>

namespace kaltor::assets {
namespace {

TEST(MeshLibraryTest, EveryTriangleFacesWhereItsNormalsPoint) {
    for (int cut = 0; cut < kMeshDetailCount * kMeshShapeCount; ++cut) {
        const int s = cut % kMeshShapeCount;
        MeshData m = BuildMesh(static_cast<MeshShape>(s), static_cast<MeshDetail>(cut / kMeshShapeCount));
        ASSERT_FALSE(m.indices.empty()) << "shape " << s;
        ASSERT_EQ(m.indices.size() % 3, 0u);
        float volume = 0;
        for (size_t t = 0; t < m.indices.size(); t += 3) {
            auto at = [&](size_t k) {
                const MeshVertex& v = m.vertices.at(m.indices[t + k]);
                return glm::vec3(v.position[0], v.position[1], v.position[2]);
            };
            const MeshVertex& n = m.vertices[m.indices[t]];
            glm::vec3 face = glm::cross(at(1) - at(0), at(2) - at(0));
            EXPECT_GT(glm::length(face), 1e-6f) << "shape " << s << " has an empty triangle at " << t;
            EXPECT_GT(glm::dot(face, glm::vec3(n.normal[0], n.normal[1], n.normal[2])), 0)
                << "shape " << s << " has a triangle turned inwards at " << t;
            volume += glm::dot(at(0), glm::cross(at(1), at(2))) / 6;
        }
        if (IsClosedShape(static_cast<MeshShape>(s))) {
            EXPECT_GT(volume, 0.1f) << "shape " << s << " is not closed outwards";
        }
    }
}

// The coarse cut is only worth having if it really is lighter, and it must stay the same size.
TEST(MeshLibraryTest, CoarseCutsOfRoundShapesHaveFewerTrianglesAndTheSameSize) {
    for (MeshShape shape : {MeshShape::Sphere, MeshShape::Capsule, MeshShape::Cylinder}) {
        MeshData full = BuildMesh(shape, MeshDetail::Full), coarse = BuildMesh(shape, MeshDetail::Coarse);
        EXPECT_LE(coarse.indices.size() * 2, full.indices.size()) << "shape " << static_cast<int>(shape);
        auto top = [](const MeshData& m) {
            float y = -1e9f;
            for (const MeshVertex& v : m.vertices) y = std::max(y, v.position[1]);
            return y;
        };
        EXPECT_FLOAT_EQ(top(coarse), top(full)) << "shape " << static_cast<int>(shape);
    }
}

}  // namespace
}  // namespace kaltor::assets
