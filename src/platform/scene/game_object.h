#pragma once
// A scene object: a transform, a name, a tag, a layer, an active flag and its components.
// Objects are made by the Scene (CreateObject, Instantiate) and live until Destroy.

#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "platform/scene/transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace platform {

class Engine;
class Scene;

class GameObject {
public:
    GameObject(Scene& scene, SlotId slot, std::string name);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string_view tag);
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer);
    void SetLayerRecursively(int layer);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    // False once Destroy was asked for this object or an ancestor.
    bool alive() const { return !destroyRequested_; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return scene_; }
    Engine& engine() const;
    ObjectRef ref() { return ObjectRef(this); }
    SlotId slot() const { return slot_; }

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "components derive from platform::Component");
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& component = *owned;
        Attach(std::move(owned));
        return component;
    }

    // Lookups are remembered per type until a component is added, destroyed or removed, so the
    // many per-frame searches of the UI and the game cost no repeated failed casts. A miss is
    // remembered too; it is the common answer.
    template <class T>
    T* GetComponent() const {
        return static_cast<T*>(Lookup<T>().first);
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        AppendComponents(out);
        return out;
    }
    // Depth first, this object first; inactive objects are skipped unless asked for.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) {
        T* found = nullptr;
        VisitHierarchy(includeInactive, [&](GameObject& o) {
            if (!found) found = o.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) {
        std::vector<T*> out;
        VisitHierarchy(includeInactive, [&](GameObject& o) {
            o.AppendComponents(out);
            return true;
        });
        return out;
    }
    template <class T>
    T* GetComponentInParent() {
        for (Transform* t = &transform_; t; t = t->parent())
            if (T* found = t->gameObject().GetComponent<T>()) return found;
        return nullptr;
    }
    const std::vector<Component*>& components() const { return components_; }

private:
    friend class Scene;
    friend class Transform;
    void Attach(std::unique_ptr<Component> component);

    // What a search for one type found: the first live match in component order (as a T*, which
    // may sit at another address than its Component base) and how many there are.
    struct TypeLookup {
        const std::type_info* type;
        void* first;
        size_t count;
    };
    template <class T>
    const TypeLookup& Lookup() const {
        const std::type_info* type = &typeid(T);
        for (const TypeLookup& l : lookups_)
            if (l.type == type) return l;
        TypeLookup found{type, nullptr, 0};
        for (Component* c : components_)
            if (!c->destroyRequested_)
                if (T* t = dynamic_cast<T*>(c); t && found.count++ == 0)
                    found.first = const_cast<void*>(static_cast<const void*>(t));
        lookups_.push_back(found);
        return lookups_.back();
    }
    template <class T>
    void AppendComponents(std::vector<T*>& out) const {
        const TypeLookup& l = Lookup<T>();
        if (l.count == 0) return;
        if (l.count == 1) {
            out.push_back(static_cast<T*>(l.first));
            return;
        }
        for (Component* c : components_)
            if (!c->destroyRequested_)
                if (T* t = dynamic_cast<T*>(c)) out.push_back(t);
    }
    // The scene calls this whenever the list changes or a component in it is marked destroyed.
    void ComponentsChanged() { lookups_.clear(); }
    // Visits this object and its descendants depth first until the visitor returns false.
    template <class F>
    bool VisitHierarchy(bool includeInactive, F&& visit) {
        if (!includeInactive && !activeInHierarchy_) return true;
        if (!visit(*this)) return false;
        for (Transform* child : transform_.children())
            if (!child->gameObject().VisitHierarchy(includeInactive, visit)) return false;
        return true;
    }

    Scene& scene_;
    SlotId slot_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;  // set by the scene once the object is placed
    bool destroyRequested_ = false;
    uint32_t tagPos_ = 0;  // positions in the scene's indexes, for constant-time removal
    uint32_t layerPos_ = 0;
    uint32_t rootPos_ = 0;
    Transform transform_;
    std::vector<Component*> components_;
    mutable std::vector<TypeLookup> lookups_;
};

}  // namespace platform
