#pragma once
// Generation-checked references to scene objects and components. A reference to something that was
// destroyed (or asked to be destroyed) reads as none everywhere, in the same frame already; slots are
// reused only with a new generation, so an old reference never reaches a newer object.

#include <compare>
#include <cstdint>

namespace platform {

class Scene;
class GameObject;
class Component;

struct SlotId {
    uint32_t index = UINT32_MAX;
    uint32_t generation = 0;
    friend bool operator==(const SlotId&, const SlotId&) = default;
    friend auto operator<=>(const SlotId&, const SlotId&) = default;
};

class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(GameObject* object);  // NOLINT: a raw object converts to its reference
    GameObject* get() const;
    GameObject* operator->() const { return get(); }
    GameObject& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    SlotId id() const { return id_; }
    friend bool operator==(const ObjectRef& a, const ObjectRef& b) {
        return a.id_ == b.id_ && a.scene_ == b.scene_;
    }

private:
    Scene* scene_ = nullptr;
    SlotId id_;
};

Component* ResolveComponent(Scene* scene, SlotId id);

// Ref<T> is made only from a live T, so resolving it back may cast statically.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(T* component);  // NOLINT: a raw component converts to its reference
    template <class U>
    Ref(const Ref<U>& other) requires std::is_convertible_v<U*, T*> : scene_(other.scene_), id_(other.id_) {}

    T* get() const { return static_cast<T*>(ResolveComponent(scene_, id_)); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    SlotId id() const { return id_; }
    friend bool operator==(const Ref& a, const Ref& b) { return a.id_ == b.id_ && a.scene_ == b.scene_; }

private:
    template <class U>
    friend class Ref;
    Scene* scene_ = nullptr;
    SlotId id_;
};

}  // namespace platform
