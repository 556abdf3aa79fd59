#pragma once
// The three collider shapes. Sizes are in the object's local units and grow with its scale.

#include "platform/physics/collider.h"

namespace platform {

// Radius scaled by the larger of the object's x and z scale, as every round shape here: sizes on the
// ground plane are what play depends on.
class SphereCollider : public Collider {
public:
    ShapeInput<float> radius{*this, 0.5f};
    WorldShape worldShape() const override;
};

// Full size along the object's axes, scaled per axis. Turns with the object's yaw only: pitch and
// roll are left out, since play happens on a ground plane.
class BoxCollider : public Collider {
public:
    ShapeInput<Vec3> size{*this, Vec3(1.0f)};
    WorldShape worldShape() const override;
};

// Always upright. Radius scaled by the larger of the x and z scale, height (caps included) by the y
// scale; a height below twice the radius leaves a sphere.
class CapsuleCollider : public Collider {
public:
    ShapeInput<float> radius{*this, 0.5f};
    ShapeInput<float> height{*this, 2.0f};
    WorldShape worldShape() const override;
};

}  // namespace platform
