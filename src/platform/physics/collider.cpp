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

const Collider::ShapeAndBounds& Collider::currentShape() const {
    // Outside a world nothing watches the transform, so nothing would say the shape went stale.
    if (shapeStale_ || !watched_) {
        cachedShape_.shape = worldShape();
        cachedShape_.bounds = BoundsOf(cachedShape_.shape);
        cachedShape_.finite = cachedShape_.shape.finite();
        shapeStale_ = false;
    }
    return cachedShape_;
}

void Collider::ShapeMayHaveChanged() {
    shapeStale_ = true;
    if (registered_ && world_) world_->ShapeMayHaveChanged(*this);
}

Collider::Pose Collider::WorldPose() const {
    // Queries, steps and every character move read colliders' poses, so this is hot. The transform's
    // own getters each walk the parent chain, and a position walks it again for every level, which
    // costs a monster under a spawn point under a room several times its depth. One walk down from
    // the root gives the same values: each level is the parent's TransformPoint, rotation product and
    // scale product, done in the same order, so the floats come out the same to the bit.
    const Transform& t = gameObject().transform();
    Vec3 position = t.localPosition();
    Quat rotation = t.localRotation();
    Vec3 scale = t.localScale();
    if (t.parent()) {
        constexpr int kMaxDepth = 16;
        const Transform* chain[kMaxDepth];
        int depth = 0;
        for (const Transform* a = &t; a && depth < kMaxDepth; a = a->parent()) chain[depth++] = a;
        if (chain[depth - 1]->parent()) {
            // Deeper than any scene of the game; the getters are exact at any depth.
            position = t.position();
            rotation = t.rotation();
            scale = t.lossyScale();
        } else {
            const Transform& top = *chain[depth - 1];
            position = top.localPosition();
            rotation = top.localRotation();
            scale = top.localScale();
            for (int i = depth - 2; i >= 0; --i) {
                const Transform& level = *chain[i];
                position = position + rotation * (scale * level.localPosition());
                rotation = rotation * level.localRotation();
                scale = scale * level.localScale();
            }
        }
    }
    const Vec3& offset = center.value();
    const bool centred = offset.x == 0 && offset.y == 0 && offset.z == 0;
    return {centred ? position : position + rotation * (scale * offset), rotation, glm::abs(scale)};
}

}  // namespace platform
