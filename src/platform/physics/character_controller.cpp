#include "platform/physics/character_controller.h"

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/physics/physics_world.h"

#include <cmath>

namespace platform {

namespace {
// A step may cover at most this share of the radius: the capsule's core then never gets past the
// near face of a wall, however thin, and the push-out sends it back the way it came.
constexpr float kStepShareOfRadius = 0.5f;
// Beyond this many steps a move is taken in longer steps (a teleport, not a walk).
constexpr int kMaxSteps = 128;
constexpr int kPushIterations = 4;
// Contact normals steeper than this (about 45 degrees) are floors or ceilings, not walls.
constexpr float kFloorNormalY = 0.7f;

bool Finite(const Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
}  // namespace

WorldShape CharacterController::worldShape() const {
    Pose p = WorldPose();
    return MakeCapsule(p.center, radius * std::max(p.scale.x, p.scale.z), height * p.scale.y);
}

bool CharacterController::CanMove(const Vec3& motion) const {
    if (!isActiveAndEnabled()) {
        LogOnce(LogLevel::Warning, "physics:move-inactive",
                fmt::format("CharacterController on '{}' was moved while disabled or inactive; the move was "
                            "ignored. Enable it (and its object) first",
                            gameObject().name()));
        return false;
    }
    if (!Finite(motion)) {
        LogOnce(
            LogLevel::Warning, "physics:move-non-finite",
            fmt::format("CharacterController on '{}' was given a move that is not a finite number; the move "
                        "was ignored",
                        gameObject().name()));
        return false;
    }
    return true;
}

bool CharacterController::SimpleMove(const Vec3& velocity) {
    if (!CanMove(velocity)) return grounded_;
    const PhysicsWorld* world = engine().system<PhysicsWorld>();
    const float gravity = world ? world->settings().gravity : PhysicsSettings{}.gravity;
    const float dt = time().deltaTime();
    fallSpeed_ += gravity * dt;
    Move(Vec3(velocity.x * dt, fallSpeed_ * dt, velocity.z * dt));
    if (Has(flags_, CollisionFlags::Below) && fallSpeed_ < 0) fallSpeed_ = 0;
    if (Has(flags_, CollisionFlags::Above) && fallSpeed_ > 0) fallSpeed_ = 0;
    return grounded_;
}

CollisionFlags CharacterController::Move(const Vec3& delta) {
    if (!CanMove(delta)) return CollisionFlags::None;
    WorldShape capsule = worldShape();
    if (!capsule.finite()) return CollisionFlags::None;
    const Vec3 start = capsule.center;

    blockers_.clear();
    const PhysicsWorld* world = engine().system<PhysicsWorld>();
    if (world) {
        // Pushes may carry the capsule off the straight path (up a ledge, round a pillar), so the
        // region reaches a radius beyond it.
        WorldShape end = capsule;
        end.center += delta;
        Aabb swept = BoundsOf(capsule).Union(BoundsOf(end)).Inflated(capsule.radius + skinWidth * 2);
        world->CollectBlockers(*this, swept, blockers_);
    }
    const bool ground = world ? world->settings().groundPlane : true;

    const float length = glm::length(delta);
    const float maxStep = std::max(capsule.radius * kStepShareOfRadius, 1e-4f);
    const int steps = static_cast<int>(std::clamp(std::ceil(length / maxStep), 1.0f, float(kMaxSteps)));
    const Vec3 step = delta / static_cast<float>(steps);
    CollisionFlags flags = CollisionFlags::None;
    for (int i = 0; i < steps; ++i) {
        capsule.center += step;
        Resolve(capsule, flags, ground);
    }

    const Vec3 moved = capsule.center - start;
    transform().SetPosition(transform().position() + moved);
    flags_ = flags;
    grounded_ = Has(flags, CollisionFlags::Below);
    const float dt = time().deltaTime();
    velocity_ = dt > 0 ? moved / dt : Vec3(0.0f);
    return flags;
}

void CharacterController::Resolve(WorldShape& capsule, CollisionFlags& flags, bool ground) const {
    for (int iteration = 0; iteration < kPushIterations; ++iteration) {
        bool pushed = false;
        for (const WorldShape& blocker : blockers_) {
            Contact contact;
            if (!CapsuleContact(capsule, blocker, skinWidth, contact)) continue;
            if (contact.normal.y > kFloorNormalY)
                flags = flags | CollisionFlags::Below;
            else if (contact.normal.y < -kFloorNormalY)
                flags = flags | CollisionFlags::Above;
            else
                flags = flags | CollisionFlags::Sides;
            if (contact.depth > 0) {
                // Out along the normal only: the part of the move along the surface is kept, so the
                // character slides.
                capsule.center += contact.normal * contact.depth;
                pushed = true;
            }
        }
        if (ground) {
            float bottom = capsule.center.y - capsule.halfSegment - capsule.radius;
            if (bottom < skinWidth) flags = flags | CollisionFlags::Below;
            if (bottom < 0) capsule.center.y -= bottom;
        }
        if (!pushed) break;
    }
}

}  // namespace platform
