#include "platform/physics/physics_world.h"

#include "platform/log.h"
#include "platform/physics/collider.h"
#include "platform/scene/game_object.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

bool ValidLayer(int layer, std::string_view what) {
    if (layer >= 0 && layer < 32) return true;
    LogWarning("{}: layer {} is outside 0..31; nothing was changed", what, layer);
    return false;
}

bool SerialLess(const Collider* a, const Collider* b) {
    return a->creationSerial() < b->creationSerial();
}

void ReportNonFinite(const Collider& c) {
    LogOnce(
        LogLevel::Warning, "physics:non-finite:" + c.gameObject().name(),
        fmt::format("collider on '{}' has a position, scale or size that is not a finite number; it is left "
                    "out of physics until that is fixed",
                    c.gameObject().name()));
}

}  // namespace

PhysicsWorld::PhysicsWorld(PhysicsSettings settings) : settings_(settings) {
    collisionMask_.fill(~0u);
    layerNames_[0] = "Default";
    SetCellSize(settings.cellSize);
}

PhysicsWorld::~PhysicsWorld() {
    // The engine tears its scene down first, so normally nothing is left here.
    for (Collider* c : colliders_) {
        c->registered_ = false;
        c->world_ = nullptr;
    }
}

void PhysicsWorld::SetCellSize(float cellSize) {
    if (!(cellSize > 0) || !std::isfinite(cellSize)) {
        LogWarning("physics cell size {} is not a positive number; kept {}", cellSize, settings_.cellSize);
        if (!(settings_.cellSize > 0) || !std::isfinite(settings_.cellSize)) settings_.cellSize = 4.0f;
        return;
    }
    settings_.cellSize = cellSize;
}

void PhysicsWorld::Register(Collider& collider) {
    if (collider.registered_) return;
    collider.registered_ = true;
    colliders_.insert(std::upper_bound(colliders_.begin(), colliders_.end(), &collider, SerialLess),
                      &collider);
}

void PhysicsWorld::Unregister(Collider& collider) {
    if (!collider.registered_) return;
    collider.registered_ = false;
    auto it = std::lower_bound(colliders_.begin(), colliders_.end(), &collider, SerialLess);
    if (it != colliders_.end() && *it == &collider) colliders_.erase(it);
    pairs_.Leave(collider);
}

void PhysicsWorld::Forget(Collider& collider) {
    if (collider.registered_) {
        collider.registered_ = false;
        auto it = std::lower_bound(colliders_.begin(), colliders_.end(), &collider, SerialLess);
        if (it != colliders_.end() && *it == &collider) colliders_.erase(it);
    }
    pairs_.Forget(collider);
}

void PhysicsWorld::AfterFixedStep(Engine&) {
    Snapshot();
    FindOverlaps();
    pairs_.Update(overlaps_);
}

void PhysicsWorld::Snapshot() {
    live_.clear();
    for (Collider* c : colliders_) {
        // Asked to be destroyed: it reads as gone already, though its teardown comes at the end of the frame.
        if (!c->alive()) continue;
        WorldShape shape = c->worldShape();
        if (!shape.finite()) {
            ReportNonFinite(*c);
            continue;
        }
        live_.push_back({c, &c->gameObject(), shape, BoundsOf(shape), c->layer(), c->actsAsTrigger()});
    }
}

void PhysicsWorld::FindOverlaps() {
    overlaps_.clear();
    triggers_.clear();
    for (uint32_t i = 0; i < live_.size(); ++i)
        if (live_[i].trigger) triggers_.push_back(i);
    if (triggers_.empty()) return;
    grid_.Reset(settings_.cellSize);
    for (uint32_t i = 0; i < live_.size(); ++i)
        if (!live_[i].trigger) grid_.Insert(i, live_[i].bounds);
    grid_.Build();
    // Triggers in creation order, and the grid gives candidates in creation order: the overlaps come
    // out sorted as the pair set wants them.
    for (uint32_t t : triggers_) {
        const Live& zone = live_[t];
        grid_.Query(zone.bounds, [&](uint32_t j) {
            const Live& other = live_[j];
            if (other.object == zone.object || !Collides(zone.layer, other.layer)) return;
            if (!zone.bounds.Overlaps(other.bounds) || !Overlaps(zone.shape, other.shape)) return;
            overlaps_.push_back({zone.collider, other.collider});
        });
    }
}

bool PhysicsWorld::AreTouching(const Collider& trigger, const Collider& other) const {
    return pairs_.Contains(trigger, other);
}

void PhysicsWorld::OverlapSphere(const Vec3& center, float radius, LayerMask mask, QueryTriggers triggers,
                                 std::vector<Collider*>& out) const {
    out.clear();
    WorldShape query = MakeSphere(center, radius);
    if (!query.finite() || radius < 0) return;
    for (Collider* c : colliders_) {
        if (!c->alive() || !mask.Contains(c->layer())) continue;
        if (triggers == QueryTriggers::Ignore && c->actsAsTrigger()) continue;
        WorldShape shape = c->worldShape();
        if (shape.finite() && Overlaps(query, shape)) out.push_back(c);
    }
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vec3& center, float radius, LayerMask mask,
                                                   QueryTriggers triggers) const {
    std::vector<Collider*> out;
    OverlapSphere(center, radius, mask, triggers, out);
    return out;
}

bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, LayerMask mask,
                           RaycastHit& hit, GroundHit ground, QueryTriggers triggers) const {
    const Vec3 dir = SafeNormalize(direction);
    if (glm::dot(dir, dir) == 0 || !std::isfinite(origin.x) || !std::isfinite(origin.y) ||
        !std::isfinite(origin.z) || std::isnan(maxDistance) || maxDistance < 0)
        return false;
    bool found = false;
    RaycastHit best;
    best.distance = maxDistance;
    for (Collider* c : colliders_) {
        if (!c->alive() || !mask.Contains(c->layer())) continue;
        if (triggers == QueryTriggers::Ignore && c->actsAsTrigger()) continue;
        WorldShape shape = c->worldShape();
        if (!shape.finite()) continue;
        float t;
        Vec3 n;
        if (RayHit(origin, dir, best.distance, shape, t, n) && (!found || t < best.distance)) {
            found = true;
            best = {c, origin + dir * t, n, t};
        }
    }
    if (ground == GroundHit::Include && std::abs(dir.y) > 1e-9f) {
        float t = -origin.y / dir.y;
        if (t >= 0 && t <= best.distance && (!found || t < best.distance)) {
            found = true;
            best = {nullptr, Vec3(origin.x + dir.x * t, 0.0f, origin.z + dir.z * t),
                    Vec3(0, origin.y >= 0 ? 1.0f : -1.0f, 0), t};
        }
    }
    if (found) hit = best;
    return found;
}

void PhysicsWorld::CollectBlockers(const Collider& self, const Aabb& region,
                                   std::vector<WorldShape>& out) const {
    out.clear();
    const int selfLayer = self.layer();
    const GameObject* selfObject = &self.gameObject();
    for (Collider* c : colliders_) {
        if (c == &self || !c->alive() || c->actsAsTrigger() || &c->gameObject() == selfObject) continue;
        if (!Collides(selfLayer, c->layer())) continue;
        WorldShape shape = c->worldShape();
        if (shape.finite() && BoundsOf(shape).Overlaps(region)) out.push_back(shape);
    }
}

void PhysicsWorld::SetLayerName(int layer, std::string name) {
    if (!ValidLayer(layer, "SetLayerName")) return;
    if (!name.empty())
        for (int other = 0; other < 32; ++other)
            if (other != layer && layerNames_[other] == name) {
                LogWarning("layer name '{}' moved from layer {} to layer {}", name, other, layer);
                layerNames_[other].clear();
            }
    layerNames_[layer] = std::move(name);
}

int PhysicsWorld::NameToLayer(std::string_view name) const {
    if (name.empty()) return -1;
    for (int layer = 0; layer < 32; ++layer)
        if (layerNames_[layer] == name) return layer;
    return -1;
}

const std::string& PhysicsWorld::LayerToName(int layer) const {
    static const std::string kNone;
    return layer >= 0 && layer < 32 ? layerNames_[layer] : kNone;
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (!ValidLayer(a, "IgnoreLayerCollision") || !ValidLayer(b, "IgnoreLayerCollision")) return;
    if (ignore) {
        collisionMask_[a] &= ~(1u << b);
        collisionMask_[b] &= ~(1u << a);
    } else {
        collisionMask_[a] |= 1u << b;
        collisionMask_[b] |= 1u << a;
    }
}

bool PhysicsWorld::IsLayerCollisionIgnored(int a, int b) const {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return false;
    return !Collides(a, b);
}

}  // namespace platform
