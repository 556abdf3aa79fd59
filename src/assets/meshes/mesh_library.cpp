/*
 * Builds simple solids and flat sheets as vertex and index lists, and maps mesh names to those
 * shapes. Each builder emits positions, normals and triangles without caring about winding.
 * BuildMesh then passes the result through Tidy, which turns each triangle to agree with its
 * normals and drops those without area. The normals therefore have to be right in the builder,
 * since the winding is derived from them.
 */
#include "assets/meshes/mesh_library.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <glm/glm.hpp>
#include <numbers>
#include <string>

namespace kaltor::assets {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

void Add(MeshData& m, float x, float y, float z, float nx, float ny, float nz) {
    m.vertices.push_back({{x, y, z}, {nx, ny, nz}});
}

// The corners must follow the outline of the face, because it is split along the diagonal from a
// to c; any other order would give overlapping triangles.
void Quad(MeshData& m, uint16_t a, uint16_t b, uint16_t c, uint16_t d) {
    m.indices.insert(m.indices.end(), {a, b, c, a, c, d});
}

MeshData Cube() {
    MeshData m;
    // One face per axis direction, each with its own four vertices so edges stay sharp.
    const float n[6][3] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const auto& f : n) {
        // Two axes spanning the face.
        float u[3] = {f[1] != 0 || f[2] != 0 ? 1.0f : 0.0f, 0, 0};
        // The X axis cannot span a face that looks along X, so those two faces use Y instead.
        if (u[0] == 0) u[1] = 1;
        // The cross product of f and u, which is perpendicular to both: for f = (1, 0, 0) and u =
        // (0, 1, 0) it is (0, 0, 1).
        float v[3] = {f[1] * u[2] - f[2] * u[1], f[2] * u[0] - f[0] * u[2], f[0] * u[1] - f[1] * u[0]};
        auto base = static_cast<uint16_t>(m.vertices.size());
        for (int k = 0; k < 4; ++k) {
            // The signs of (su, sv) run (-,-), (+,-), (+,+), (-,+), going round the face as Quad
            // requires.
            float su = (k == 0 || k == 3) ? -0.5f : 0.5f;
            float sv = (k < 2) ? -0.5f : 0.5f;
            Add(m, f[0] * 0.5f + u[0] * su + v[0] * sv, f[1] * 0.5f + u[1] * su + v[1] * sv,
                f[2] * 0.5f + u[2] * su + v[2] * sv, f[0], f[1], f[2]);
        }
        Quad(m, base, static_cast<uint16_t>(base + 1), static_cast<uint16_t>(base + 2),
             static_cast<uint16_t>(base + 3));
    }
    return m;
}

// A sphere of `radius` cut at its equator, the halves `stretch` apart along Y: a capsule, or a
// plain sphere when `stretch` is zero.
MeshData Capsule(float radius, float stretch, int slices, int halfRings) {
    MeshData m;
    // There is one ring more than a plain sphere needs. With halfRings = 2 the loop visits r = 0,
    // 1, 2, 2, 3, 4, and the doubled equator makes the capsule's straight side. With no stretch
    // that band has no height and Tidy removes it.
    for (int ring = 0; ring <= 2 * halfRings + 1; ++ring) {
        // Ring halfRings and halfRings + 1 both lie on the equator, one for each half.
        int r = ring <= halfRings ? ring : ring - 1;
        float phi = kPi * static_cast<float>(r) / static_cast<float>(2 * halfRings);
        float y = std::cos(phi), ringRadius = std::sin(phi);
        float offset = ring <= halfRings ? stretch * 0.5f : -stretch * 0.5f;
        // The last column repeats the first at a full turn, so the quads below can use a + 1
        // without wrapping round.
        for (int s = 0; s <= slices; ++s) {
            float theta = 2 * kPi * static_cast<float>(s) / static_cast<float>(slices);
            float x = ringRadius * std::cos(theta), z = ringRadius * std::sin(theta);
            Add(m, x * radius, y * radius + offset, z * radius, x, y, z);
        }
    }
    const int stride = slices + 1;
    for (int ring = 0; ring < 2 * halfRings + 1; ++ring)
        for (int s = 0; s < slices; ++s) {
            // Indices have 16 bits, so a mesh must stay within 65536 vertices. The finest capsule
            // built here has 6 rings of 9, which is 54.
            auto a = static_cast<uint16_t>(ring * stride + s);
            Quad(m, a, static_cast<uint16_t>(a + 1), static_cast<uint16_t>(a + 1 + stride),
                 static_cast<uint16_t>(a + stride));
        }
    return m;
}

MeshData Cylinder(int slices) {
    MeshData m;
    for (int s = 0; s <= slices; ++s) {
        float theta = 2 * kPi * static_cast<float>(s) / static_cast<float>(slices);
        float x = std::cos(theta), z = std::sin(theta);
        Add(m, x * 0.5f, 1, z * 0.5f, x, 0, z);
        Add(m, x * 0.5f, -1, z * 0.5f, x, 0, z);
    }
    for (int s = 0; s < slices; ++s) {
        auto a = static_cast<uint16_t>(2 * s);
        // Side vertices come in pairs, top at 2s and bottom at 2s + 1, so this order goes top,
        // next top, next bottom, bottom.
        Quad(m, a, static_cast<uint16_t>(a + 2), static_cast<uint16_t>(a + 3), static_cast<uint16_t>(a + 1));
    }
    // The caps get vertices of their own because their normals point along Y while those of the
    // side are horizontal; sharing them would blur the edge.
    for (float cap : {1.0f, -1.0f}) {
        auto centre = static_cast<uint16_t>(m.vertices.size());
        Add(m, 0, cap, 0, 0, cap, 0);
        for (int s = 0; s <= slices; ++s) {
            float theta = 2 * kPi * static_cast<float>(s) / static_cast<float>(slices);
            Add(m, std::cos(theta) * 0.5f, cap, std::sin(theta) * 0.5f, 0, cap, 0);
        }
        // Both caps are fanned in the same direction, so the top one comes out facing down and
        // relies on Tidy to turn it.
        for (int s = 0; s < slices; ++s)
            m.indices.insert(m.indices.end(), {centre, static_cast<uint16_t>(centre + 1 + s),
                                               static_cast<uint16_t>(centre + 2 + s)});
    }
    return m;
}

// A single sheet with one normal: +Y when it lies on XZ, otherwise -Z. The side is twice half, so
// the plane measures 10 by 10 and the quad 1 by 1.
MeshData Flat(float half, bool onXz) {
    MeshData m;
    for (int k = 0; k < 4; ++k) {
        float a = (k == 0 || k == 3) ? -half : half;
        float b = (k < 2) ? -half : half;
        if (onXz)
            Add(m, a, 0, b, 0, 1, 0);
        else
            Add(m, a, b, 0, 0, 0, -1);
    }
    Quad(m, 0, 1, 2, 3);
    return m;
}

// Every triangle counter-clockwise seen from the side its normals point to, so the renderer can
// skip the far side of closed shapes; zero-area triangles (at a sphere's poles and seam) go.
void Tidy(MeshData& m) {
    std::vector<uint16_t> kept;
    kept.reserve(m.indices.size());
    auto at = [&](uint16_t i) {
        return glm::vec3(m.vertices[i].position[0], m.vertices[i].position[1], m.vertices[i].position[2]);
    };
    auto normal = [&](uint16_t i) {
        return glm::vec3(m.vertices[i].normal[0], m.vertices[i].normal[1], m.vertices[i].normal[2]);
    };
    for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        uint16_t a = m.indices[t], b = m.indices[t + 1], c = m.indices[t + 2];
        glm::vec3 face = glm::cross(at(b) - at(a), at(c) - at(a));
        // The length of the cross product is twice the triangle's area, so its square falls under
        // this limit for areas below 5e-7. Much smaller shapes would lose real triangles here.
        if (glm::dot(face, face) < 1e-12f) continue;
        // Swapping two corners reverses the winding. Summing the three normals gives the
        // triangle's general outward direction even where they differ, as on a sphere.
        if (glm::dot(face, normal(a) + normal(b) + normal(c)) < 0) std::swap(b, c);
        kept.insert(kept.end(), {a, b, c});
    }
    // Only the index list is replaced; vertices that no triangle uses any more stay, so the
    // remaining indices keep their meaning.
    m.indices = std::move(kept);
}

MeshData Build(MeshShape shape, MeshDetail detail) {
    const bool coarse = detail == MeshDetail::Coarse;
    const int slices = coarse ? 6 : 8, halfRings = coarse ? 1 : 2;
    switch (shape) {
        case MeshShape::Cube:
            return Cube();
        case MeshShape::Sphere:
            return Capsule(0.5f, 0, slices, halfRings);
        case MeshShape::Capsule:
            return Capsule(0.5f, 1, slices, halfRings);
        case MeshShape::Cylinder:
            return Cylinder(coarse ? 8 : 16);
        case MeshShape::Plane:
            return Flat(5, true);
        case MeshShape::Quad:
            return Flat(0.5f, false);
    }
    // Reached when the value is none of the named shapes.
    return Cube();
}

}  // namespace

// Plane and quad are one layer thick, so skipping their back faces would make them vanish from
// behind.
bool IsClosedShape(MeshShape shape) {
    return shape != MeshShape::Plane && shape != MeshShape::Quad;
}

MeshShape ShapeForMeshName(std::string_view name) {
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    auto has = [&](const char* word) { return lower.find(word) != std::string::npos; };
    // The first word found decides, so a name holding both "sphere" and "plane" is a sphere. A
    // name with none of these words, or an empty one, becomes a cube.
    if (has("sphere")) return MeshShape::Sphere;
    if (has("capsule")) return MeshShape::Capsule;
    if (has("cylinder")) return MeshShape::Cylinder;
    if (has("plane")) return MeshShape::Plane;
    if (has("quad")) return MeshShape::Quad;
    return MeshShape::Cube;
}

MeshData BuildMesh(MeshShape shape, MeshDetail detail) {
    MeshData m = Build(shape, detail);
    Tidy(m);
    return m;
}

}  // namespace kaltor::assets
