#pragma once
// World-space collision shapes and the exact tests between them. Play happens on a ground plane with
// y up, so every shape keeps the world's vertical axis: spheres, boxes turned only about Y, and
// upright capsules. That keeps every test closed-form and exact.

#include "platform/math.h"

#include <cstdint>

namespace platform {

struct Aabb {
    Vec3 min{0.0f};
    Vec3 max{0.0f};

    bool Overlaps(const Aabb& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y &&
               min.z <= o.max.z && o.min.z <= max.z;
    }
    Aabb Inflated(float by) const { return {min - Vec3(by), max + Vec3(by)}; }
    Aabb Union(const Aabb& o) const { return {glm::min(min, o.min), glm::max(max, o.max)}; }
};

enum class ShapeKind : uint8_t { Sphere, Box, Capsule };

struct WorldShape {
    ShapeKind kind = ShapeKind::Sphere;
    Vec3 center{0.0f};
    float radius = 0;        // sphere and capsule
    float halfSegment = 0;   // capsule: half the length of its vertical core segment
    Vec3 halfExtents{0.0f};  // box, along its own axes
    // Box: its local x axis on the ground plane, as (x, z) of unit length. Its local z axis is
    // (-axisX.y, axisX.x) and its local y axis is the world's.
    Vec2 axisX{1.0f, 0.0f};

    bool finite() const;
};

WorldShape MakeSphere(const Vec3& center, float radius);
// `height` is the full height, caps included; a height below twice the radius gives a sphere.
WorldShape MakeCapsule(const Vec3& center, float radius, float height);
// `yaw` is taken from the ground-plane direction of `rotation`; pitch and roll are left out.
WorldShape MakeBox(const Vec3& center, const Vec3& halfExtents, const Quat& rotation);

Aabb BoundsOf(const WorldShape& shape);

// Touching counts as overlapping.
bool Overlaps(const WorldShape& a, const WorldShape& b);

// How an upright capsule touches another shape: `normal` points from the other shape toward the
// capsule, and moving the capsule by normal * depth separates them. A gap of up to `skin` still
// counts as a contact (with a negative depth), so that resting contact is seen without pushing.
struct Contact {
    Vec3 normal{0.0f, 1.0f, 0.0f};
    float depth = 0;
};
bool CapsuleContact(const WorldShape& capsule, const WorldShape& other, float skin, Contact& contact);

// Distance along a unit direction to where the ray enters the shape, within maxDistance. A ray that
// starts inside a shape does not hit it. `normal` is the surface normal at the hit point.
bool RayHit(const Vec3& origin, const Vec3& direction, float maxDistance, const WorldShape& shape,
            float& distance, Vec3& normal);

}  // namespace platform
