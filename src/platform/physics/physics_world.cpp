#include "platform/physics/physics_world.h"

#include "platform/log.h"
#include "platform/physics/collider.h"
#include "platform/scene/game_object.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform {

namespace {

bool ValidLayer(int layer, std::string_view what) {
    if (layer >= 0 && layer < 32) return true;
    LogWarning("{}: layer {} is outside 0..31; nothing was changed", what, layer);
    return false;
}

// A solid whose bounds held this many steps in a row is binned once and kept.
constexpr uint32_t kStepsToSettle = 30;

bool SameBounds(const Aabb& a, const Aabb& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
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
    live_.reserve(colliders_.size());
    for (Collider* c : colliders_) {
        // Asked to be destroyed: it reads as gone already, though its teardown comes at the end of the frame.
        if (!c->alive()) continue;
        const Collider::ShapeAndBounds& current = c->currentShape();
        if (!current.finite) {
            ReportNonFinite(*c);
            continue;
        }
        live_.push_back(
            {c, &c->gameObject(), &current.shape, current.bounds, c->layer(), c->actsAsTrigger()});
    }
}

void PhysicsWorld::FindOverlaps() {
    overlaps_.clear();
    triggers_.clear();
    for (uint32_t i = 0; i < live_.size(); ++i)
        if (live_[i].trigger) triggers_.push_back(i);
    if (triggers_.empty()) return;
    SortOutSolids();
    // Triggers in creation order, and the candidates in creation order (the indices into live_ of
    // both grids, put together in order): the overlaps come out sorted as the pair set wants them.
    for (uint32_t t : triggers_) {
        const Live& zone = live_[t];
        candidates_.clear();
        settledGrid_.Query(zone.bounds, [&](uint32_t k) {
            if (settled_[k].live != kGone) candidates_.push_back(settled_[k].live);
        });
        const size_t settledFound = candidates_.size();
        grid_.Query(zone.bounds, [&](uint32_t j) { candidates_.push_back(j); });
        // Each part is ascending; a sort of the handful found costs less than a merge's buffer.
        if (settledFound > 0 && settledFound < candidates_.size())
            std::sort(candidates_.begin(), candidates_.end());
        for (uint32_t j : candidates_) {
            const Live& other = live_[j];
            if (other.object == zone.object || !Collides(zone.layer, other.layer)) continue;
            if (!zone.bounds.Overlaps(other.bounds) || !Overlaps(*zone.shape, *other.shape)) continue;
            overlaps_.push_back({zone.collider, other.collider});
        }
    }
}

void PhysicsWorld::SortOutSolids() {
    if (settledCellSize_ != settings_.cellSize) {
        // Binned for another cell size: everything starts over as moving.
        settled_.clear();
        settledGone_ = 0;
        settledCellSize_ = settings_.cellSize;
        settledGrid_.Reset(settledCellSize_);
        settledGrid_.Build();
    }
    // One walk down the three lists, all in creation order. A settled or resting entry is matched by
    // serial only: its collider may be gone, so it is never reached through a pointer.
    size_t s = 0, r = 0;
    size_t promotable = 0;
    restingNext_.clear();
    auto dropSettled = [&](Settled& e) {
        if (e.live != kGone) ++settledGone_;
        e.live = kGone;
    };
    for (uint32_t i = 0; i < live_.size(); ++i) {
        const Live& l = live_[i];
        const uint64_t serial = l.collider->creationSerial();
        while (s < settled_.size() && settled_[s].serial < serial) dropSettled(settled_[s++]);
        bool stays = false;
        if (s < settled_.size() && settled_[s].serial == serial) {
            Settled& e = settled_[s++];
            // Once gone it stays gone until the rebuild, so a settled entry never holds a stale index.
            if (e.live != kGone && !l.trigger && SameBounds(e.bounds, l.bounds)) {
                e.live = i;
                stays = true;
            } else {
                dropSettled(e);
            }
        }
        if (stays || l.trigger) continue;
        while (r < resting_.size() && resting_[r].serial < serial) ++r;
        uint32_t steps = 0;
        if (r < resting_.size() && resting_[r].serial == serial) {
            if (SameBounds(resting_[r].bounds, l.bounds)) steps = resting_[r].steps + 1;
            ++r;
        }
        if (steps >= kStepsToSettle) ++promotable;
        restingNext_.push_back({serial, l.bounds, i, steps});
    }
    while (s < settled_.size()) dropSettled(settled_[s++]);
    resting_.swap(restingNext_);

    // Rebuilding costs a sort of every settled cell, so it waits until enough has changed; until
    // then a gone entry is skipped and a solid ready to settle is binned with the moving ones.
    const size_t changed = settledGone_ + promotable;
    if (changed > 0 && changed >= std::max<size_t>(8, settled_.size() / 4)) RebuildSettled();

    grid_.Reset(settings_.cellSize);
    for (const Resting& e : resting_) grid_.Insert(e.live, e.bounds);
    grid_.Build();
}

void PhysicsWorld::RebuildSettled() {
    settledNext_.clear();
    restingNext_.clear();
    size_t s = 0;
    for (const Resting& e : resting_) {
        if (e.steps < kStepsToSettle) {
            restingNext_.push_back(e);
            continue;
        }
        for (; s < settled_.size() && settled_[s].serial < e.serial; ++s)
            if (settled_[s].live != kGone) settledNext_.push_back(settled_[s]);
        settledNext_.push_back({e.serial, e.bounds, e.live});
    }
    for (; s < settled_.size(); ++s)
        if (settled_[s].live != kGone) settledNext_.push_back(settled_[s]);
    settled_.swap(settledNext_);
    resting_.swap(restingNext_);
    settledGone_ = 0;
    settledGrid_.Reset(settledCellSize_);
    for (uint32_t k = 0; k < settled_.size(); ++k) settledGrid_.Insert(k, settled_[k].bounds);
    settledGrid_.Build();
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
        const Collider::ShapeAndBounds& current = c->currentShape();
        if (current.finite && Overlaps(query, current.shape)) out.push_back(c);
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
        const Collider::ShapeAndBounds& current = c->currentShape();
        if (!current.finite) continue;
        const WorldShape& shape = current.shape;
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
    // Every character move scans here, so the cheapest tests come first: the collider's own flags,
    // then its object's, and the shape (which may have to be made afresh) only for what is left.
    const uint32_t blockedBy = collisionMask_[self.layer() & 31];
    const GameObject* selfObject = &self.gameObject();
    for (Collider* c : colliders_) {
        if (c->actsAsTrigger() || !c->alive() || c == &self) continue;
        const GameObject& object = c->gameObject();
        if (&object == selfObject || (blockedBy >> (object.layer() & 31) & 1u) == 0) continue;
        const Collider::ShapeAndBounds& current = c->currentShape();
        if (current.finite && current.bounds.Overlaps(region)) out.push_back(current.shape);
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
