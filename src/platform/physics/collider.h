#pragma once
// A collision shape on a scene object. A collider takes part in physics while it is enabled and its
// object is active: it joins the engine's PhysicsWorld in OnEnable and leaves it in OnDisable.
// Its layer is its object's layer. The shape follows the object's transform at every fixed step and
// every query; see docs/physics.md for how scale and rotation apply to each shape.

#include "platform/physics/shapes.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"

#include <array>
#include <cstdint>

namespace platform {

class GameObject;
class PhysicsWorld;

class Collider : public Component {
protected:
    bool TicksEveryFrame() const override { return false; }  // nothing of it runs per frame

public:
    // A trigger reports objects entering and leaving it instead of blocking them.
    bool isTrigger = false;
    // Offset of the shape's centre in the object's local space (scaled and rotated with it).
    Vec3 center{0.0f};

    int layer() const { return gameObject().layer(); }
    GameObject& attachedObject() const { return gameObject(); }
    // The shape where the transform has it now.
    virtual WorldShape worldShape() const = 0;
    Aabb bounds() const { return BoundsOf(worldShape()); }
    // The same shape with its bounds, remembered until the transform chain or a size changes: the
    // world reads every collider's shape at every step and every character move, and most of them
    // (walls, doors, things at rest) have not moved since the last read.
    struct ShapeAndBounds {
        WorldShape shape;
        Aabb bounds;
        bool finite = false;  // shape.finite(), kept with it since every step asks
    };
    const ShapeAndBounds& currentShape() const;
    // Whether the world treats this collider as a trigger zone (a character controller never is).
    bool actsAsTrigger() const { return isTrigger && !alwaysSolid_; }
    // Order of creation among all colliders: the order every report and query follows.
    uint64_t creationSerial() const { return serial_; }

protected:
    explicit Collider(bool alwaysSolid = false);
    ~Collider() override;
    // Registration must not be skipped by a subclass, so these are closed.
    void OnEnable() final;
    void OnDisable() final;

    // The transform's world values, read once per shape: each read walks the parent chain.
    struct Pose {
        Vec3 center;  // where `center` is in the world
        Quat rotation;
        Vec3 scale;  // with signs dropped, for sizes
    };
    Pose WorldPose() const;
    // Everything besides the transform chain and `center` that worldShape() reads (sizes), so a
    // remembered shape can be checked against it.
    using ShapeInputs = std::array<float, 4>;
    virtual ShapeInputs shapeInputs() const = 0;

private:
    friend class PhysicsWorld;
    friend class TriggerPairs;

    PhysicsWorld* world_ = nullptr;  // kept after leaving, so the destructor can tell the world
    uint64_t serial_ = 0;
    bool alwaysSolid_ = false;
    int pairCount_ = 0;  // trigger pairs it is in, so leaving costs nothing when it is in none
    bool registered_ = false;

    // What currentShape() was last computed from; a version of 0 means never.
    mutable uint64_t cachedVersion_ = 0;
    mutable ShapeInputs cachedInputs_{};
    mutable Vec3 cachedCenter_{0.0f};
    mutable ShapeAndBounds cachedShape_;
};

}  // namespace platform
