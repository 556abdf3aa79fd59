#pragma once
// Position, rotation and scale of an object relative to its parent. World values are derived from
// the parent chain and kept until a stamp up the chain moves: every change is stamped, so that
// whoever derives something from the world pose (this transform included) can tell cheaply whether
// it still holds, and whoever must know at once (a collider kept in a spatial index) can watch the
// transform: it is told whenever the world pose may have changed, through this transform or any
// ancestor.

#include "platform/math.h"

#include <atomic>
#include <cstdint>
#include <string_view>
#include <vector>

namespace platform {

class GameObject;

// Told when a watched transform's world pose may have changed: its local values or parent were set,
// or those of an ancestor. It must not change the hierarchy or the watchers from inside the call.
class TransformWatcher {
public:
    virtual void WorldPoseMayHaveChanged() = 0;

protected:
    ~TransformWatcher() = default;

private:
    friend class Transform;
    TransformWatcher* nextWatcher_ = nullptr;
};

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) { Touch(); }
    ~Transform();
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return owner_; }

    Vec3 localPosition() const { return localPosition_; }
    void SetLocalPosition(const Vec3& p) {
        localPosition_ = p;
        Touch();
    }
    Quat localRotation() const { return localRotation_; }
    void SetLocalRotation(const Quat& q) {
        localRotation_ = q;
        Touch();
    }
    Vec3 localScale() const { return localScale_; }
    void SetLocalScale(const Vec3& s) {
        localScale_ = s;
        Touch();
    }
    Vec3 localEulerAngles() const { return ToEulerDegrees(localRotation_); }
    void SetLocalEulerAngles(const Vec3& e) { SetLocalRotation(FromEulerDegrees(e)); }

    Vec3 position() const;
    void SetPosition(const Vec3& world);
    Quat rotation() const;
    void SetRotation(const Quat& world);
    Vec3 eulerAngles() const { return ToEulerDegrees(rotation()); }
    void SetEulerAngles(const Vec3& e) { SetRotation(FromEulerDegrees(e)); }
    // Product of the scales up the chain (exact for the axis-aligned scales the game uses).
    Vec3 lossyScale() const;

    Vec3 forward() const { return Forward(rotation()); }
    Vec3 right() const { return Right(rotation()); }
    Vec3 up() const { return Up(rotation()); }

    Vec3 TransformPoint(const Vec3& local) const;
    Vec3 InverseTransformPoint(const Vec3& world) const;
    Vec3 TransformDirection(const Vec3& local) const { return rotation() * local; }
    void Translate(const Vec3& worldDelta) { SetPosition(position() + worldDelta); }
    // Turns to face a world point; a point at the object's own position leaves it as it is.
    void LookAt(const Vec3& worldPoint);
    void Rotate(const Vec3& eulerDegrees) {
        SetLocalRotation(localRotation_ * FromEulerDegrees(eulerDegrees));
    }

    Transform* parent() const { return parent_; }
    // Re-parents under `parent` (null for the scene root). With worldPositionStays the world pose
    // is kept; otherwise the local values are kept.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    size_t childCount() const { return children_.size(); }
    Transform* GetChild(size_t index) const { return index < children_.size() ? children_[index] : nullptr; }
    const std::vector<Transform*>& children() const { return children_; }
    size_t GetSiblingIndex() const;
    void SetSiblingIndex(size_t index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    // Finds a descendant by a path of child names ("Panel/button_Ok"), inactive ones included.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const;
    Transform* root();

    // Stamp of the last change to this transform's local values or parent. Stamps come from one
    // counter that only grows, so they are unique and later changes carry larger stamps.
    uint64_t localVersion() const { return version_; }
    // The largest stamp up the parent chain: it differs from an earlier reading exactly when the
    // world pose may have changed since (this transform or an ancestor was set or re-parented).
    uint64_t worldVersion() const {
        uint64_t v = version_;
        for (const Transform* t = parent_; t; t = t->parent_) v = t->version_ > v ? t->version_ : v;
        return v;
    }

    // The watcher hears of every later change to the world pose until it is removed; a watcher must
    // be removed before it or this transform goes away. Adding one twice, or removing one that is
    // not there, does nothing.
    void AddWatcher(TransformWatcher& watcher);
    void RemoveWatcher(TransformWatcher& watcher);

private:
    friend class Scene;
    // The world values, made from the parent's at most once per change up the chain: drawing reads
    // the pose of every part of every model each frame, and a walk per value per level costs the
    // square of the depth.
    struct WorldPose {
        Vec3 position;
        Quat rotation;
        Vec3 scale;
    };
    const WorldPose& worldPose() const;
    void DetachFromParent();
    // A change costs one branch where nothing below is watched, which is most of the scene.
    void Touch() {
        version_ = counter_.fetch_add(1, std::memory_order_relaxed) + 1;
        if (watchedBelow_ > 0) TellWatchers();
    }
    void TellWatchers() const;
    // Adds `delta` to the watched count of every ancestor.
    void CountUpward(int64_t delta) const;

    // Shared by every scene, so that stamps stay unique across re-parenting and object reuse.
    inline static std::atomic<uint64_t> counter_{0};

    GameObject& owner_;
    Vec3 localPosition_{0.0f};
    Quat localRotation_{kIdentityRotation};
    Vec3 localScale_{1.0f};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    uint64_t version_ = 0;
    mutable uint64_t poseVersion_ = 0;  // the world version pose_ was made at; 0 before the first
    mutable WorldPose pose_{Vec3(0.0f), kIdentityRotation, Vec3(1.0f)};
    TransformWatcher* watchers_ = nullptr;
    // Watchers on this transform and all its descendants.
    uint32_t watchedBelow_ = 0;
};

}  // namespace platform
