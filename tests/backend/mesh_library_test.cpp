// The stand-in meshes are drawn with their far side skipped, which is only right if every triangle
// faces outwards and none is empty.

#include "backend/sdl/mesh_library.h"

#include <gtest/gtest.h>
#include <glm/glm.hpp>

namespace kaltor::sdl {
namespace {

TEST(MeshLibraryTest, EveryTriangleFacesWhereItsNormalsPoint) {
    for (int s = 0; s < kMeshShapeCount; ++s) {
        MeshData m = BuildMesh(static_cast<MeshShape>(s));
        ASSERT_FALSE(m.indices.empty()) << "shape " << s;
        // A leftover index would make the last pass of the loop below read past the end of the
        // list.
        ASSERT_EQ(m.indices.size() % 3, 0u);
        float volume = 0;
        for (size_t t = 0; t < m.indices.size(); t += 3) {
            auto at = [&](size_t k) {
                const MeshVertex& v = m.vertices.at(m.indices[t + k]);
                return glm::vec3(v.position[0], v.position[1], v.position[2]);
            };
            const MeshVertex& n = m.vertices[m.indices[t]];
            // Its length is twice the triangle's area and its direction follows the index order:
            // (0,0,0), (1,0,0), (0,1,0) gives (0,0,1).
            glm::vec3 face = glm::cross(at(1) - at(0), at(2) - at(0));
            EXPECT_GT(glm::length(face), 1e-6f) << "shape " << s << " has an empty triangle at " << t;
            EXPECT_GT(glm::dot(face, glm::vec3(n.normal[0], n.normal[1], n.normal[2])), 0)
                << "shape " << s << " has a triangle turned inwards at " << t;
            // Signed volume of the tetrahedron from the origin to this triangle; over a closed
            // surface the sum is the enclosed volume, negative if winding and normals are both
            // flipped, which the check above cannot notice.
            volume += glm::dot(at(0), glm::cross(at(1), at(2))) / 6;
        }
        // For an open surface the sum depends on where the origin lies, so it proves nothing.
        if (IsClosedShape(static_cast<MeshShape>(s))) {
            EXPECT_GT(volume, 0.1f) << "shape " << s << " is not closed outwards";
        }
    }
}

}  // namespace
}  // namespace kaltor::sdl
