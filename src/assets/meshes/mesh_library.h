#pragma once
// Low-poly stand-in meshes made in code, picked by a renderer's mesh name until real models exist:
// a name containing "sphere", "capsule", "cylinder", "plane" or "quad" (any case) gets that
// shape, anything else a cube. Sizes follow the usual unit shapes: cube 1, sphere diameter 1,
// capsule and cylinder 1 wide and 2 tall, plane 10×10 on XZ, quad 1×1 on XY facing -Z. Round
// shapes have 8 slices and 2 rings a half at full detail (64 triangles a capsule, 48 a sphere):
// a software rasteriser sets up and rasterises every triangle of a crowd of them each frame,
// which costs it more than the pixels they cover, and at the sizes they are seen more detail
// hardly shows.

#include <cstdint>
#include <string_view>
#include <vector>

namespace kaltor::assets {

enum class MeshShape : uint8_t { Cube, Sphere, Capsule, Cylinder, Plane, Quad };
inline constexpr int kMeshShapeCount = 6;

MeshShape ShapeForMeshName(std::string_view name);
// Closed shapes are drawn with their far side skipped; planes and quads show both sides.
bool IsClosedShape(MeshShape shape);

struct MeshVertex {
    float position[3];
    float normal[3];
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<uint16_t> indices;  // triangles
};

// How finely round shapes are cut. Coarse is for instances a few pixels across, where a software
// rasteriser would spend most of a crowd's frame setting up triangles nobody can tell apart: 6
// slices and 1 ring a half (24 triangles a capsule, 12 a sphere; 8 slices a cylinder). Shapes
// without curves are the same at either detail.
enum class MeshDetail : uint8_t { Full, Coarse };
inline constexpr int kMeshDetailCount = 2;

// Triangles counter-clockwise seen from outside (where the normals point), none of zero area.
MeshData BuildMesh(MeshShape shape, MeshDetail detail = MeshDetail::Full);

}  // namespace kaltor::assets
