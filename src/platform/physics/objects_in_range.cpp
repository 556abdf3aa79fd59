// Range queries by object position: what stands within reach of a point, nearest first if asked.

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/game_object.h"

namespace platform {

namespace {

bool Finite(const Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

void PhysicsWorld::ObjectsInRange(const Vec3& point, float radius, LayerMask mask, QueryTriggers triggers,
                                  std::vector<ObjectInRange>& out) const {
    out.clear();
    if (!(radius >= 0) || !Finite(point)) return;
    // Distances are rounded while the cells are not, so the cells searched reach a little wider.
    const float margin = 1e-5f * (radius + LargestMagnitude(point)) + 1e-6f;
    const Aabb reach{point - Vec3(radius + margin), point + Vec3(radius + margin)};
    const auto kinds =
        triggers == QueryTriggers::Ignore ? ColliderIndex::Kinds::SolidsOnly : ColliderIndex::Kinds::All;
    for (Collider* c : Near(reach, kinds)) {
        if (!c->alive() || !mask.Contains(c->layer())) continue;
        if (triggers == QueryTriggers::Ignore && c->actsAsTrigger()) continue;
        const float d = Distance(point, c->gameObject().transform().position());
        // A position that is not a number is nowhere, hence never in range.
        if (d <= radius) out.push_back({c, d});
    }
    if (out.size() < 2) return;
    // An object with a body and a trigger range on the same layer is still one object: keep it at
    // its earliest collider. The owners are sorted beside the results so this stays n log n.
    owners_.clear();
    for (uint32_t i = 0; i < out.size(); ++i) owners_.emplace_back(&out[i].collider->gameObject(), i);
    std::sort(owners_.begin(), owners_.end(), [](const auto& a, const auto& b) {
        if (a.first != b.first) return std::less<const GameObject*>{}(a.first, b.first);
        return a.second < b.second;
    });
    bool duplicates = false;
    for (size_t i = 1; i < owners_.size(); ++i)
        if (owners_[i].first == owners_[i - 1].first) {
            out[owners_[i].second].collider = nullptr;
            duplicates = true;
        }
    if (duplicates)
        out.erase(std::remove_if(out.begin(), out.end(), [](const ObjectInRange& o) { return !o.collider; }),
                  out.end());
}

void PhysicsWorld::NearestObjectsInRange(const Vec3& point, float radius, LayerMask mask,
                                         QueryTriggers triggers, std::vector<ObjectInRange>& out) const {
    ObjectsInRange(point, radius, mask, triggers, out);
    std::stable_sort(out.begin(), out.end(),
                     [](const ObjectInRange& a, const ObjectInRange& b) { return a.distance < b.distance; });
}

}  // namespace platform
