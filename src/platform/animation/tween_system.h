#pragma once
// Tweens: a value moved from where it is to a target over a duration, with an ease. The system
// advances them in the AfterLateUpdate phase, after LateUpdate, in the order they were made.
//
// - The start value is read when the tween starts: at its first update, after any delay. So a tween
//   made in the same frame as another change of the value starts from the changed value.
// - A tween made during an update of the system (in an OnComplete) starts with the next frame's.
// - A tween belongs to an owner object and dies silently (no OnComplete) when the owner is destroyed.
//   It keeps running while the owner is inactive, so a panel closed mid-fade is in its final state
//   when it opens again. A tween made with an empty ObjectRef has no owner and runs until it is done.
// - At its duration a tween sets the target exactly, then calls OnComplete once.

#include "platform/animation/ease.h"
#include "platform/animation/tween_handle.h"
#include "platform/engine.h"
#include "platform/math.h"

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace platform {

class TweenBody;

template <class T>
concept TweenValue = std::same_as<T, float> || std::same_as<T, Vec2> || std::same_as<T, Vec3> ||
    std::same_as<T, Vec4> || std::same_as<T, Color>;

class TweenSystem : public EngineSystem {
public:
    TweenSystem();
    ~TweenSystem() override;
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;

    void AfterLateUpdate(Engine& engine) override;

    // World position, local position and local scale of a transform; its object is the owner.
    TweenHandle MoveTo(Transform& transform, const Vec3& worldTarget, float duration);
    TweenHandle LocalMoveTo(Transform& transform, const Vec3& localTarget, float duration);
    TweenHandle ScaleTo(Transform& transform, const Vec3& localScaleTarget, float duration);

    // Any value reached through a getter and a setter (the UI builds anchor, colour and fill tweens
    // on this). The getter and setter are only called while the owner is alive.
    template <TweenValue T>
    TweenHandle To(ObjectRef owner, std::type_identity_t<std::function<T()>> getter,
                   std::type_identity_t<std::function<void(const T&)>> setter, T target, float duration);

    // Kills every tween owned by the object; returns how many.
    int KillTweensOf(GameObject& owner, bool complete = false);
    void KillAll(bool complete = false);
    // Tweens not yet finished or killed.
    size_t activeCount() const;

private:
    friend class TweenHandle;
    struct Tween;

    TweenHandle Add(ObjectRef owner, std::unique_ptr<TweenBody> body, float duration);
    Tween* Find(uint64_t id) const;
    bool Alive(const Tween& t) const;
    void Kill(Tween& t, bool complete);
    void Complete(Tween& t);
    void Sweep();

    std::vector<std::unique_ptr<Tween>> tweens_;  // by id, which is creation order
    uint64_t nextId_ = 1;
    int busy_ = 0;  // while > 0 finished tweens stay in place, so indices and pointers hold
};

}  // namespace platform
