/*
 * Keeps the registered colliders sorted by creation serial beside a grid index, and answers
 * overlap, ray and blocker queries from them. Transform watching and ShapeMayHaveChanged mark
 * colliders as changed; the index reads them again on the next Refresh, which Near runs before
 * each search. After a fixed step, the triggers' overlaps are gathered in creation order and
 * handed to the pair set. Layer rules live in a table of 32 bit rows, consulted for trigger pairs
 * and blockers, while sphere and ray queries filter by the caller's mask.
 */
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

// Runs after each fixed step for as long as the collider stays non-finite, hence LogOnce; the key
// holds the object's name, so objects with the same name share one report.
void ReportNonFinite(const Collider& c) {
    LogOnce(
        LogLevel::Warning, "physics:non-finite:" + c.gameObject().name(),
        fmt::format("collider on '{}' has a position, scale or size that is not a finite number; it is left "
                    "out of physics until that is fixed",
                    c.gameObject().name()));
}

}  // namespace

PhysicsWorld::PhysicsWorld(PhysicsSettings settings) : settings_(settings) {
    // All bits set: every layer collides with every layer until IgnoreLayerCollision clears a
    // pair.
    collisionMask_.fill(~0u);
    layerNames_[0] = "Default";
    SetCellSize(settings.cellSize);
}

PhysicsWorld::~PhysicsWorld() {
    // The engine tears its scene down first, so normally nothing is left here.
    for (Collider* c : colliders_) {
        // A collider that outlives the world must not keep pointing at it, nor stay on its
        // transform's watcher list.
        if (c->watched_) c->watched_->RemoveWatcher(*c);
        c->watched_ = nullptr;
        c->registered_ = false;
        c->world_ = nullptr;
    }
}

void PhysicsWorld::SetCellSize(float cellSize) {
    // Written as !(cellSize > 0) so that NaN, which fails every comparison, is refused too.
    if (!(cellSize > 0) || !std::isfinite(cellSize)) {
        LogWarning("physics cell size {} is not a positive number; kept {}", cellSize, settings_.cellSize);
        // The constructor stores the settings before calling this, so the value to keep may be the
        // refused one itself; 4 is also what the index starts with, so the two agree.
        if (!(settings_.cellSize > 0) || !std::isfinite(settings_.cellSize)) settings_.cellSize = 4.0f;
        return;
    }
    settings_.cellSize = cellSize;
    index_.SetCellSize(cellSize);
}

void PhysicsWorld::Register(Collider& collider) {
    if (collider.registered_) return;
    collider.registered_ = true;
    // A collider enabled late still takes its place by age: with serials 1, 2 and 5 present, 3
    // goes between 2 and 5. Query order and the binary search in Withdraw rest on this.
    colliders_.insert(std::upper_bound(colliders_.begin(), colliders_.end(), &collider, SerialLess),
                      &collider);
    // Unwatched until now, the transform may have moved without a word.
    collider.shapeStale_ = true;
    collider.watched_ = &collider.gameObject().transform();
    collider.watched_->AddWatcher(collider);
    collider.slot_ = index_.Add(collider);
}

// Whether it leaves or goes away, it drops out of the index and stops watching at once.
void PhysicsWorld::Withdraw(Collider& collider) {
    collider.registered_ = false;
    auto it = std::lower_bound(colliders_.begin(), colliders_.end(), &collider, SerialLess);
    if (it != colliders_.end() && *it == &collider) colliders_.erase(it);
    index_.Remove(collider.slot_);
    if (collider.watched_) collider.watched_->RemoveWatcher(collider);
    collider.watched_ = nullptr;
}

void PhysicsWorld::Unregister(Collider& collider) {
    if (!collider.registered_) return;
    Withdraw(collider);
    pairs_.Leave(collider);
}

// Unlike Unregister, this reaches the pair set even when the collider was withdrawn earlier.
void PhysicsWorld::Forget(Collider& collider) {
    if (collider.registered_) Withdraw(collider);
    pairs_.Forget(collider);
}

void PhysicsWorld::ShapeMayHaveChanged(Collider& collider) {
    index_.Changed(collider.slot_);
}

// When the index declines a wide region, the result is the full list, triggers included whatever
// `kinds` says. Callers therefore test actsAsTrigger again themselves.
const std::vector<Collider*>& PhysicsWorld::Near(const Aabb& region, ColliderIndex::Kinds kinds) const {
    index_.Refresh();
    return index_.Near(region, kinds, near_) ? near_ : colliders_;
}

void PhysicsWorld::AfterFixedStep(Engine&) {
    // Must come before FindOverlaps: re-reading is what marks cells as changed, and KeptTouching
    // relies on those marks to drop outdated lists.
    index_.Refresh();
    ReportNonFiniteColliders();
    FindOverlaps();
    pairs_.Update(overlaps_);
}

void PhysicsWorld::ReportNonFiniteColliders() {
    if (index_.nonFinite().empty()) return;
    nonFinite_.clear();
    for (uint32_t slot : index_.nonFinite()) {
        Collider* c = index_.collider(slot);
        // Asked to be destroyed: it reads as gone already, though its teardown comes at the end of the frame.
        if (c->alive()) nonFinite_.push_back(c);
    }
    // The index lists slots in its own order; sorting makes the reports come out by creation.
    std::sort(nonFinite_.begin(), nonFinite_.end(), SerialLess);
    for (Collider* c : nonFinite_) ReportNonFinite(*c);
}

void PhysicsWorld::FindOverlaps() {
    overlaps_.clear();
    // Triggers in creation order, each with its candidates in creation order: the overlaps come out
    // sorted as the pair set wants them.
    for (Collider* zone : colliders_) {
        if (!zone->actsAsTrigger() || !zone->alive()) continue;
        const Collider::ShapeAndBounds& area = zone->currentShape();
        if (!area.finite) continue;
        // Where nothing in its cells changed (a room's zone and its walls), the shapes that touched
        // it at the last step still do, and need no test.
        const std::vector<Collider*>* touching = index_.KeptTouching(zone->slot_);
        if (!touching) {
            touching_.clear();
            const std::vector<Collider*>& near = Near(area.bounds, ColliderIndex::Kinds::SolidsOnly);
            for (Collider* other : near) {
                if (other->actsAsTrigger()) continue;
                const Collider::ShapeAndBounds& body = other->currentShape();
                // The bounds test is the cheap one and spares most distant solids the exact shape
                // test.
                if (body.finite && area.bounds.Overlaps(body.bounds) && Overlaps(area.shape, body.shape))
                    touching_.push_back(other);
            }
            index_.KeepTouching(zone->slot_, area.bounds, touching_);
            touching = &touching_;
        }
        // Whether it is alive or on which layer moves nothing, so the index is not told of those:
        // they are read here, as they are now.
        const GameObject* zoneObject = &zone->gameObject();
        const int zoneLayer = zoneObject->layer();
        for (Collider* other : *touching) {
            if (!other->alive()) continue;
            const GameObject* otherObject = &other->gameObject();
            // An object's own body never counts as entering its own trigger.
            if (otherObject == zoneObject || !Collides(zoneLayer, otherObject->layer())) continue;
            overlaps_.push_back({zone, other});
        }
    }
}

bool PhysicsWorld::AreTouching(const Collider& trigger, const Collider& other) const {
    return pairs_.Contains(trigger, other);
}

void PhysicsWorld::OverlapSphere(const Vec3& center, float radius, LayerMask mask, QueryTriggers triggers,
                                 std::vector<Collider*>& out) const {
    out.clear();
    WorldShape query = MakeSphere(center, radius);
    // A radius of 0 is allowed and asks about a single point; a negative or non-finite query
    // leaves `out` empty.
    if (!query.finite() || radius < 0) return;
    // The shape tests are exact while bounds are rounded, so the cells searched reach a little wider.
    const Aabb bounds = BoundsOf(query);
    // For a radius of 5 around (100, 0, 0) this is 1e-5 * 105 + 1e-6, about 0.00105. It only
    // widens the search; the exact test below still decides.
    const float margin = 1e-5f * (radius + LargestMagnitude(center)) + 1e-6f;
    const auto kinds =
        triggers == QueryTriggers::Ignore ? ColliderIndex::Kinds::SolidsOnly : ColliderIndex::Kinds::All;
    for (Collider* c : Near(bounds.Inflated(margin), kinds)) {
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
    // With a unit direction, t is a distance in world units, so it compares directly with
    // maxDistance. Infinity is accepted as maxDistance; NaN and negative values are not.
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
        // best.distance shrinks with each hit and limits the next test. The strict comparison
        // leaves ties with the earlier collider, while !found lets a first hit at exactly
        // maxDistance count.
        if (RayHit(origin, dir, best.distance, shape, t, n) && (!found || t < best.distance)) {
            found = true;
            best = {c, origin + dir * t, n, t};
        }
    }
    // A nearly level ray is skipped, since dividing by a tiny dir.y gives a useless distance. From
    // height 10 with dir.y = -0.5, t is 20; a negative t means the plane lies behind the ray.
    if (ground == GroundHit::Include && std::abs(dir.y) > 1e-9f) {
        float t = -origin.y / dir.y;
        if (t >= 0 && t <= best.distance && (!found || t < best.distance)) {
            found = true;
            best = {nullptr, Vec3(origin.x + dir.x * t, 0.0f, origin.z + dir.z * t),
                    Vec3(0, origin.y >= 0 ? 1.0f : -1.0f, 0), t};
        }
    }
    // `hit` is left untouched on a miss.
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
    for (Collider* c : Near(region, ColliderIndex::Kinds::SolidsOnly)) {
        if (c->actsAsTrigger() || !c->alive() || c == &self) continue;
        const GameObject& object = c->gameObject();
        if (&object == selfObject || (blockedBy >> (object.layer() & 31) & 1u) == 0) continue;
        const Collider::ShapeAndBounds& current = c->currentShape();
        // The cells are coarser than the region, and large colliders come with every search, so
        // the bounds are compared here. Shapes are copied out and stay valid after the next Near.
        if (current.finite && current.bounds.Overlaps(region)) out.push_back(current.shape);
    }
}

void PhysicsWorld::SetLayerName(int layer, std::string name) {
    if (!ValidLayer(layer, "SetLayerName")) return;
    // A name belongs to one layer at most: giving layer 4 the name held by layer 9 clears 9. Empty
    // names are exempt, as many layers may be unnamed.
    if (!name.empty())
        for (int other = 0; other < 32; ++other)
            if (other != layer && layerNames_[other] == name) {
                LogWarning("layer name '{}' moved from layer {} to layer {}", name, other, layer);
                layerNames_[other].clear();
            }
    layerNames_[layer] = std::move(name);
}

int PhysicsWorld::NameToLayer(std::string_view name) const {
    // Otherwise an empty name would match the first unnamed layer.
    if (name.empty()) return -1;
    for (int layer = 0; layer < 32; ++layer)
        if (layerNames_[layer] == name) return layer;
    return -1;
}

const std::string& PhysicsWorld::LayerToName(int layer) const {
    // Static, so the returned reference stays valid after the call.
    static const std::string kNone;
    return layer >= 0 && layer < 32 ? layerNames_[layer] : kNone;
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (!ValidLayer(a, "IgnoreLayerCollision") || !ValidLayer(b, "IgnoreLayerCollision")) return;
    // Both rows change together, keeping Collides(a, b) equal to Collides(b, a). For layers 2 and
    // 5, bit 5 of row 2 and bit 2 of row 5 change; a layer may also ignore itself.
    if (ignore) {
        collisionMask_[a] &= ~(1u << b);
        collisionMask_[b] &= ~(1u << a);
    } else {
        collisionMask_[a] |= 1u << b;
        collisionMask_[b] |= 1u << a;
    }
}

bool PhysicsWorld::IsLayerCollisionIgnored(int a, int b) const {
    // Collides wraps layers with & 31, so without this check 33 would answer for layer 1.
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return false;
    return !Collides(a, b);
}

}  // namespace platform
