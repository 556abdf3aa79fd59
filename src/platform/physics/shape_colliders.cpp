/*
 * Builds each collider's world shape from its object's pose, scaling the local sizes.
 */
#include "platform/physics/shape_colliders.h"

#include "platform/scene/transform.h"

namespace platform {

WorldShape SphereCollider::worldShape() const {
    Pose p = WorldPose();
    return MakeSphere(p.center, radius * std::max(p.scale.x, p.scale.z));
}

WorldShape BoxCollider::worldShape() const {
    Pose p = WorldPose();
    // Halved to half extents: size 2 at scale 3 reaches 3 from the center.
    return MakeBox(p.center, size.value() * p.scale * 0.5f, p.rotation);
}

WorldShape CapsuleCollider::worldShape() const {
    Pose p = WorldPose();
    return MakeCapsule(p.center, radius * std::max(p.scale.x, p.scale.z), height * p.scale.y);
}

}  // namespace platform
