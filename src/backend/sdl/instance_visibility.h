#pragma once
// Which of the scene's mesh instances are worth sending to the driver, and how finely: one outside
// the view is dropped before the driver shades its vertices and sets up its triangles (on a
// software rasteriser that work is done on the processor even for shapes that end up off screen),
// and a round one only a few pixels across is drawn with the coarse cut of its shape. Plain
// functions on matrices, free of GL, so they can be tested without a driver.

#include "assets/meshes/mesh_library.h"

#include <glm/glm.hpp>

namespace kaltor::sdl {

// How far the unit shape reaches from its origin (the radius of a ball holding it), and how far its
// round part reaches out from its axis (what decides how coarse its outline may be).
struct ShapeExtent {
    float bound = 0;
    float round = 0;  // 0: no curves to cut
};
ShapeExtent ExtentOf(assets::MeshShape shape);

// The camera as the scene is drawn: world to camera space (x right, y up, z forward), camera to
// clip space, and the height in pixels of what it is drawn into.
struct InstanceCamera {
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    float nearClip = 0.3f, farClip = 1000;
    float viewportHeight = 1;
};

struct InstanceSight {
    bool visible = false;  // some of it may be inside the view
    float depth = 0;       // of its origin along the camera's forward axis
    assets::MeshDetail detail = assets::MeshDetail::Full;
};

// Below this many pixels of round radius where it is drawn the coarse cut is used: its 6-sided
// outline then strays from a true circle by at most a pixel (7.5 × (1 - cos 30°)).
inline constexpr float kCoarseBelowPixels = 7.5f;

// Conservative: an instance is dropped only when the ball holding it lies wholly beyond one plane
// of the view, so whatever could show a pixel is kept.
InstanceSight SeeInstance(const InstanceCamera& camera, assets::MeshShape shape, const glm::mat4& world);

}  // namespace kaltor::sdl
