#pragma once
// A collision shape on a scene object. A collider takes part in physics while it is enabled and its
// object is active: it joins the engine's PhysicsWorld in OnEnable and leaves it in OnDisable.
// Its layer is its object's layer. The shape follows the object's transform at every fixed step and
// every query; see docs/physics.md for how scale and rotation apply to each shape.

#include "platform/physics/shapes.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"

#include <cstdint>

namespace platform {

class GameObject;
class PhysicsWorld;
class Collider;

// A value a collider's shape or role depends on (a radius, a box's size, `center`, `isTrigger`). It
// reads as its value and is set like a plain field, and every write tells the collider, so the world
// re-reads a collider only when something it depends on was changed instead of checking every
// collider at every step.
template <class T>
class ShapeInput {
public:
    ShapeInput(Collider& owner, const T& value) : owner_(owner), value_(value) {}
    ShapeInput(const ShapeInput&) = delete;
    ShapeInput& operator=(const ShapeInput& other) { return *this = other.value_; }
    ShapeInput& operator=(const T& value);

    operator const T&() const { return value_; }
    const T& value() const { return value_; }
    friend bool operator==(const ShapeInput& a, const T& b) { return a.value_ == b; }

private:
    Collider& owner_;
    T value_;
};

class Collider : public Component, private TransformWatcher {
protected:
    bool TicksEveryFrame() const override { return false; }  // nothing of it runs per frame

public:
    // A trigger reports objects entering and leaving it instead of blocking them.
    ShapeInput<bool> isTrigger{*this, false};
    // Offset of the shape's centre in the object's local space (scaled and rotated with it).
    ShapeInput<Vec3> center{*this, Vec3(0.0f)};

    int layer() const { return gameObject().layer(); }
    GameObject& attachedObject() const { return gameObject(); }
    // The shape where the transform has it now.
    virtual WorldShape worldShape() const = 0;
    Aabb bounds() const { return BoundsOf(worldShape()); }
    // The same shape with its bounds, remembered while the collider is in a world until the
    // transform chain or a size changes (the world watches both), made afresh at every call
    // otherwise: most colliders (walls, doors, things at rest) stay put for the whole level.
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

private:
    friend class PhysicsWorld;
    friend class TriggerPairs;
    template <class T>
    friend class ShapeInput;

    // The remembered shape no longer holds; the world re-reads it before it next answers.
    void ShapeMayHaveChanged();
    void WorldPoseMayHaveChanged() override { ShapeMayHaveChanged(); }

    PhysicsWorld* world_ = nullptr;  // kept after leaving, so the destructor can tell the world
    uint64_t serial_ = 0;
    bool alwaysSolid_ = false;
    int pairCount_ = 0;  // trigger pairs it is in, so leaving costs nothing when it is in none
    bool registered_ = false;

    uint32_t slot_ = 0;             // where the world's index keeps it while registered
    Transform* watched_ = nullptr;  // the transform it watches while registered
    mutable bool shapeStale_ = true;
    mutable ShapeAndBounds cachedShape_;
};

template <class T>
ShapeInput<T>& ShapeInput<T>::operator=(const T& value) {
    value_ = value;
    owner_.ShapeMayHaveChanged();
    return *this;
}

}  // namespace platform
