/*
 * Keeps a tree of transforms and derives world values lazily from the local ones. Pose setters
 * store local values and call Touch, which takes a new stamp and notifies watchers if there are
 * some here or below. Reads go through worldPose, which recomputes only when the largest stamp up
 * the chain has moved. The watchedBelow_ counts must match the tree, so attaching or detaching a
 * watched subtree also adjusts its new or old ancestors.
 */
#include "platform/scene/transform.h"

#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"

#include <algorithm>

namespace platform {

Transform::~Transform() {
    // Watchers leave before their transform (a collider leaves its world when disabled, and the scene
    // disables every component before it frees an object); whatever is left is only unhooked.
    while (watchers_) RemoveWatcher(*watchers_);
}

void Transform::AddWatcher(TransformWatcher& watcher) {
    // Relinking a watcher already in the list would overwrite its nextWatcher_ and could close the
    // list into a loop, so a duplicate leaves before links or counts change.
    for (const TransformWatcher* w = watchers_; w; w = w->nextWatcher_)
        if (w == &watcher) return;
    watcher.nextWatcher_ = watchers_;
    watchers_ = &watcher;
    ++watchedBelow_;
    CountUpward(1);
}

void Transform::RemoveWatcher(TransformWatcher& watcher) {
    // Walking the links rather than the nodes lets the head and a middle watcher be unhooked by
    // the same assignment.
    for (TransformWatcher** link = &watchers_; *link; link = &(*link)->nextWatcher_)
        if (*link == &watcher) {
            *link = watcher.nextWatcher_;
            watcher.nextWatcher_ = nullptr;
            --watchedBelow_;
            CountUpward(-1);
            return;
        }
}

void Transform::CountUpward(int64_t delta) const {
    for (Transform* t = parent_; t; t = t->parent_)
        t->watchedBelow_ = uint32_t(int64_t(t->watchedBelow_) + delta);
}

void Transform::TellWatchers() const {
    for (TransformWatcher* w = watchers_; w; w = w->nextWatcher_) w->WorldPoseMayHaveChanged();
    // A zero count means the whole subtree has no watcher, so it is skipped without a visit.
    for (const Transform* child : children_)
        if (child->watchedBelow_ > 0) child->TellWatchers();
}

const Transform::WorldPose& Transform::worldPose() const {
    const uint64_t version = worldVersion();
    // The constructor's Touch makes each stamp at least 1, so the initial poseVersion_ of 0 forces
    // the first computation.
    if (version == poseVersion_) return pose_;
    if (parent_) {
        // The same sums as a walk of the chain would make at each level, so the floats are the same.
        const WorldPose& up = parent_->worldPose();
        pose_.position = up.position + up.rotation * (up.scale * localPosition_);
        pose_.rotation = up.rotation * localRotation_;
        pose_.scale = up.scale * localScale_;
    } else {
        pose_ = {localPosition_, localRotation_, localScale_};
    }
    poseVersion_ = version;
    return pose_;
}

Vec3 Transform::position() const {
    return worldPose().position;
}

void Transform::SetPosition(const Vec3& world) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
    Touch();
}

Quat Transform::rotation() const {
    return worldPose().rotation;
}

void Transform::SetRotation(const Quat& world) {
    localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * world) : world;
    Touch();
}

Vec3 Transform::lossyScale() const {
    return worldPose().scale;
}

Vec3 Transform::TransformPoint(const Vec3& local) const {
    const WorldPose& pose = worldPose();
    return pose.position + pose.rotation * (pose.scale * local);
}

Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
    const WorldPose& pose = worldPose();
    Vec3 scale = pose.scale;
    Vec3 local = glm::inverse(pose.rotation) * (world - pose.position);
    // An axis with zero scale has no inverse; it yields 0 instead of a division by zero, and
    // SetPosition under such a parent stores 0 there.
    auto safeDiv = [](float v, float s) { return s != 0.0f ? v / s : 0.0f; };
    return {safeDiv(local.x, scale.x), safeDiv(local.y, scale.y), safeDiv(local.z, scale.z)};
}

void Transform::LookAt(const Vec3& worldPoint) {
    Vec3 dir = worldPoint - position();
    if (glm::length(dir) < 1e-6f) return;
    SetRotation(LookRotation(dir, rotation()));
}

void Transform::DetachFromParent() {
    if (!parent_) return;
    // Must run while parent_ is still set, because CountUpward starts from it.
    if (watchedBelow_ > 0) CountUpward(-int64_t(watchedBelow_));
    std::erase(parent_->children_, this);
    parent_ = nullptr;
    Touch();
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // A transform cannot go under itself or its own descendants.
    if (parent && (parent == this || parent->IsChildOf(*this))) return;
    if (parent && !parent->gameObject().alive()) return;
    // Activity and world values are read before the move, since afterwards they would reflect the
    // new parent.
    bool wasActive = owner_.activeInHierarchy();
    Vec3 worldPos = position();
    Quat worldRot = rotation();
    Vec3 worldScale = lossyScale();
    DetachFromParent();
    parent_ = parent;
    if (parent_) {
        parent_->children_.push_back(this);
        if (watchedBelow_ > 0) CountUpward(int64_t(watchedBelow_));
    }
    Touch();
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        Vec3 ps = parent_ ? parent_->lossyScale() : Vec3(1);
        // For example, world scale 6 under parent scale 2 gives local 3; under a parent scale of 0
        // the world value itself is stored.
        auto safeDiv = [](float v, float s) { return s != 0.0f ? v / s : v; };
        localScale_ = {safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y), safeDiv(worldScale.z, ps.z)};
        Touch();
    }
    owner_.scene().ReParented(owner_, wasActive);
}

size_t Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<size_t>(it - parent_->children_.begin());
}

void Transform::SetSiblingIndex(size_t index) {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    std::erase(siblings, this);
    // Clamped after the erase: with three siblings, index 3 becomes 2, the last place.
    // SetAsLastSibling relies on this when it passes the full count.
    index = std::min(index, siblings.size());
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), this);
}

void Transform::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(parent_->children_.size());
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    // Each pass consumes one name and takes the first living child that matches, without
    // backtracking to a later namesake. "A/B" looks for A, then B beneath it; an empty path
    // returns this transform.
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* child : current->children_)
            if (child->gameObject().name() == name && child->gameObject().alive()) {
                next = child;
                break;
            }
        if (!next) return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<Transform*>(current);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    // The walk starts at this transform, so it counts as its own child.
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

}  // namespace platform
