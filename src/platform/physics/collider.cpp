#include "platform/physics/collider.h"

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/physics/physics_world.h"

#include <atomic>

namespace platform {

namespace {
uint64_t NextColliderSerial() {
    static std::atomic<uint64_t> next{0};
    return ++next;
}
}  // namespace

Collider::Collider(bool alwaysSolid) : serial_(NextColliderSerial()), alwaysSolid_(alwaysSolid) {}

Collider::~Collider() {
    if (world_) world_->Forget(*this);
}

void Collider::OnEnable() {
    PhysicsWorld* world = engine().system<PhysicsWorld>();
    if (!world) {
        LogOnce(
            LogLevel::Warning, "physics:no-world",
            fmt::format("collider on '{}' found no PhysicsWorld and takes no part in physics; add one with "
                        "engine.AddSystem<PhysicsWorld>() before making colliders",
                        gameObject().name()));
        return;
    }
    world_ = world;
    world->Register(*this);
}

void Collider::OnDisable() {
    if (world_) world_->Unregister(*this);
}

Collider::Pose Collider::WorldPose() const {
    // Queries and steps read every collider's pose; most objects are roots, whose world values are
    // their local ones, so those skip the calls that walk the chain.
    const Transform& t = gameObject().transform();
    const bool root = t.parent() == nullptr;
    const Vec3 position = root ? t.localPosition() : t.position();
    const Quat rotation = root ? t.localRotation() : t.rotation();
    const Vec3 scale = root ? t.localScale() : t.lossyScale();
    const bool centred = center.x == 0 && center.y == 0 && center.z == 0;
    return {centred ? position : position + rotation * (scale * center), rotation, glm::abs(scale)};
}

}  // namespace platform
