#pragma once
// The engine's physics: the colliders that are enabled on active objects, the trigger reports made
// after every fixed step, and the queries game code asks (overlaps and rays).
//
//     engine.AddSystem<PhysicsWorld>();   // before the first collider is enabled
//
// Trigger pairs and queries go through one grid over the ground plane that is kept up to date as
// colliders are told of their changes (a transform moved, a size was set): only what changed is
// read again, so walls, doors and things at rest cost nothing. Queries read the transforms as they
// are at the call.

#include "platform/engine.h"
#include "platform/physics/collider_index.h"
#include "platform/physics/layer_mask.h"
#include "platform/physics/shapes.h"
#include "platform/physics/trigger_pairs.h"

#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

class Collider;
class CharacterController;

struct PhysicsSettings {
    // Side of a broadphase cell on the ground plane: about the size of the things that move.
    float cellSize = 4.0f;
    // Downward acceleration for character controllers, in units per second squared.
    float gravity = -9.81f;
    // Whether the plane y = 0 holds characters up.
    bool groundPlane = true;
};

enum class QueryTriggers : uint8_t { Collide, Ignore };
enum class GroundHit : uint8_t { Ignore, Include };

struct RaycastHit {
    Collider* collider = nullptr;  // null when the ground plane was hit
    Vec3 point{0.0f};
    Vec3 normal{0.0f};
    float distance = 0;
};

class PhysicsWorld : public EngineSystem {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    explicit PhysicsWorld(PhysicsSettings settings = {});
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Finds the overlapping trigger pairs and reports the changes.
    void AfterFixedStep(Engine& engine) override;

    // Colliders overlapping the sphere, in creation order: enabled ones on active objects, whose
    // layer is in the mask.
    std::vector<Collider*> OverlapSphere(const Vec3& center, float radius, LayerMask mask = LayerMask::All(),
                                         QueryTriggers triggers = QueryTriggers::Collide) const;
    // The same into `out` (cleared first), so that a query made every frame allocates nothing.
    void OverlapSphere(const Vec3& center, float radius, LayerMask mask, QueryTriggers triggers,
                       std::vector<Collider*>& out) const;

    // Objects near a point, measured from the object's own position (not its shape), the way game
    // code asks "which monsters stand within reach". Each object with an enabled collider on the mask
    // counts once, through its earliest such collider; those at most `radius` away come out in the
    // order of that collider's creation, each with its distance. `out` is cleared first.
    struct ObjectInRange {
        Collider* collider;
        float distance;
    };
    void ObjectsInRange(const Vec3& point, float radius, LayerMask mask, QueryTriggers triggers,
                        std::vector<ObjectInRange>& out) const;
    // The same, nearest first; equal distances keep the order of creation.
    void NearestObjectsInRange(const Vec3& point, float radius, LayerMask mask, QueryTriggers triggers,
                               std::vector<ObjectInRange>& out) const;

    // The nearest collider (or the ground plane, when asked) along the ray within maxDistance. A
    // collider the ray starts inside is not hit. Equal distances go to the earlier collider.
    bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, LayerMask mask,
                 RaycastHit& hit, GroundHit ground = GroundHit::Ignore,
                 QueryTriggers triggers = QueryTriggers::Collide) const;

    // Layer names. Layer 0 is "Default" from the start.
    void SetLayerName(int layer, std::string name);
    // The layer carrying the name, or -1.
    int NameToLayer(std::string_view name) const;
    // The name of the layer, empty when it has none.
    const std::string& LayerToName(int layer) const;

    // Colliders on these two layers neither report triggers to each other nor block characters.
    void IgnoreLayerCollision(int a, int b, bool ignore = true);
    bool IsLayerCollisionIgnored(int a, int b) const;

    const PhysicsSettings& settings() const { return settings_; }
    void SetCellSize(float cellSize);

    size_t colliderCount() const { return colliders_.size(); }
    size_t triggerPairCount() const { return pairs_.size(); }
    // Whether the pair is overlapping as of the last fixed step (and its enter was not withdrawn).
    bool AreTouching(const Collider& trigger, const Collider& other) const;

private:
    friend class Collider;
    friend class CharacterController;

    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void Forget(Collider& collider);
    void Withdraw(Collider& collider);
    bool Collides(int layerA, int layerB) const {
        return (collisionMask_[layerA & 31] >> (layerB & 31) & 1u) != 0;
    }

    // Solid colliders that may block `self` within `region`, with their shapes as they are now.
    void CollectBlockers(const Collider& self, const Aabb& region, std::vector<WorldShape>& out) const;

    // A collider's shape or position may have changed since the index last read it.
    void ShapeMayHaveChanged(Collider& collider);
    // Colliders that may touch `region`, in creation order, with the index brought up to date first:
    // the few found in its cells, or every collider when the region is wide. The list is scratch,
    // good until the next call.
    const std::vector<Collider*>& Near(const Aabb& region,
                                       ColliderIndex::Kinds kinds = ColliderIndex::Kinds::All) const;
    void ReportNonFiniteColliders();
    void FindOverlaps();

    PhysicsSettings settings_;
    std::vector<Collider*> colliders_;  // sorted by creation serial
    std::array<uint32_t, 32> collisionMask_;
    std::array<std::string, 32> layerNames_;

    // Queries are const to their callers, yet bring the index up to date.
    mutable ColliderIndex index_;
    mutable std::vector<Collider*> near_;
    // Fixed-step scratch, kept to avoid allocating at every step.
    std::vector<TriggerPairs::Overlap> overlaps_;
    std::vector<Collider*> touching_;
    std::vector<Collider*> nonFinite_;
    // Query scratch for telling apart objects that carry several colliders on one mask.
    mutable std::vector<std::pair<const GameObject*, uint32_t>> owners_;
    TriggerPairs pairs_;
};

}  // namespace platform
