#pragma once
// Behaviour attached to a scene object. The scene calls the life-cycle hooks in a fixed order:
// Awake when the object is first active, OnEnable/OnDisable as it becomes active and enabled or
// not, Start before the first Update, then Update/FixedUpdate/LateUpdate each frame, OnDestroy
// at the end of the frame it is destroyed in. All components run in the order they were created.

#include "platform/scene/handle.h"
#include "platform/scene/routine.h"

#include <functional>
#include <string>
#include <string_view>

namespace platform {

class Collider;
class Engine;
class GameObject;
class Scene;
class Time;
class Transform;

class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    GameObject& gameObject() const { return *object_; }
    Transform& transform() const;
    Scene& scene() const;
    Engine& engine() const;
    const Time& time() const;

    // A disabled component gets no Update and no OnEnable; its routines and calls go on.
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    // False once Destroy was asked for this component or its object.
    bool alive() const { return !destroyRequested_; }

    // Starts a routine owned by this component; it runs at once up to its first wait. It stops when
    // the object is deactivated or destroyed. Starting on an inactive object does nothing.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    // Delayed and repeating calls by name, in scaled time. They go on while the object is inactive
    // and end when it is destroyed.
    void Invoke(std::string_view name, float delay, std::function<void()> call);
    void InvokeRepeating(std::string_view name, float delay, float rate, std::function<void()> call);
    void CancelInvoke(std::string_view name);
    void CancelInvoke();
    bool IsInvoking(std::string_view name) const;
    bool IsInvoking() const;

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The defaults do nothing but note that this kind has nothing to do at that point, so the scene
    // stops calling it there (an override must not call them).
    virtual void Update() { idleHooks_ |= 1u << kUpdateHook; }
    virtual void FixedUpdate() { idleHooks_ |= 1u << kFixedUpdateHook; }
    virtual void LateUpdate() { idleHooks_ |= 1u << kLateUpdateHook; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // Whether the scene calls Update, FixedUpdate and LateUpdate at all. Kinds that override none of
    // them (renderers, colliders, UI parts) answer false, so a map of thousands of walls and meshes
    // costs nothing per frame. Asked once, when the component is added.
    virtual bool TicksEveryFrame() const { return true; }

public:
    // Physics reports, on both the trigger's and the other collider's objects.
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}

private:
    friend class Scene;
    friend class GameObject;
    template <class T>
    friend class Ref;

    GameObject* object_ = nullptr;
    SlotId slot_;
    uint64_t creationOrder_ = 0;
    size_t orderPos_ = 0;  // place in the scene's creation order
    // The per-frame points, each with the scene's list of the components it calls there.
    enum FrameHook : unsigned { kFixedUpdateHook, kUpdateHook, kLateUpdateHook, kFrameHookCount };
    size_t hookPos_[kFrameHookCount] = {};  // place in each of those lists, when it ticks
    unsigned idleHooks_ = 0;                // the hooks whose default ran: nothing to call there
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not
    bool destroyRequested_ = false;
    int runningRoutines_ = 0;
    friend class Scheduler;
};

template <class T>
Ref<T>::Ref(T* component) {
    if (component) {
        scene_ = &static_cast<const Component*>(component)->scene();
        id_ = static_cast<const Component*>(component)->slot_;
    }
}

}  // namespace platform
