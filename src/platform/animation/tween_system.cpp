/*
 * Keeps the tweens in a list sorted by id and advances them once per frame. Add appends,
 * AfterLateUpdate waits out the delay, begins, applies and completes, and handles reach a tween by
 * looking up its id. Finishing or killing just marks a tween dead; Sweep erases it later. Getters,
 * setters and callbacks can call back into the system, so loops raise busy_, which holds Sweep off
 * until the outermost one is done.
 */
#include "platform/animation/tween_system.h"

#include "platform/animation/tween_body.h"
#include "platform/log.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
// A frame that ends a rounding error short of the duration still finishes the tween.
constexpr double kEps = 1e-6;

// Zero, negative, infinite and NaN values become 0. Used for delays as well as durations.
float SafeDuration(float seconds) {
    return std::isfinite(seconds) && seconds > 0 ? seconds : 0.0f;
}
}  // namespace

// Allocated one by one on the heap, so a Tween& stays valid when a callback adds tweens and
// tweens_ reallocates.
struct TweenSystem::Tween {
    uint64_t id = 0;
    ObjectRef owner;
    // Tells a tween made without an owner, which may run on, from one whose owner has been
    // destroyed.
    bool owned = false;
    std::unique_ptr<TweenBody> body;
    float duration = 0;
    float delay = 0;
    double waited = 0;
    double elapsed = 0;
    Ease ease = Ease::Linear;
    bool unscaled = false;
    bool started = false;
    bool dead = false;
    std::function<void()> onComplete;
};

// Defined here because destroying the unique_ptrs needs Tween to be complete.
TweenSystem::TweenSystem() = default;
TweenSystem::~TweenSystem() = default;

// Ids rise with each append, which keeps tweens_ sorted for the binary search in Find. The handle
// takes its id from tweens_.back() because t has been moved from.
TweenHandle TweenSystem::Add(ObjectRef owner, std::unique_ptr<TweenBody> body, float duration) {
    auto t = std::make_unique<Tween>();
    t->id = nextId_++;
    // An empty reference has never named an object; a destroyed one has.
    t->owned = owner.id().index != SlotId{}.index;
    t->owner = owner;
    t->body = std::move(body);
    t->duration = SafeDuration(duration);
    tweens_.push_back(std::move(t));
    return TweenHandle(this, tweens_.back()->id);
}

template <TweenValue T>
TweenHandle TweenSystem::To(ObjectRef owner, std::type_identity_t<std::function<T()>> getter,
                            std::type_identity_t<std::function<void(const T&)>> setter, T target,
                            float duration) {
    if (!getter || !setter) {
        LogWarning("a tween was made without a {}; nothing is tweened (pass both a getter and a setter)",
                   getter ? "setter" : "getter");
        // The default handle names no tween, so options chained onto it do nothing.
        return {};
    }
    return Add(owner, std::make_unique<ValueTween<T>>(std::move(getter), std::move(setter), target),
               duration);
}

// The template's body is in this source file, so each type that TweenValue admits needs an
// explicit instantiation here; a type added to the concept without one would fail to link.
template TweenHandle TweenSystem::To<float>(ObjectRef, std::function<float()>,
                                            std::function<void(const float&)>, float, float);
template TweenHandle TweenSystem::To<Vec2>(ObjectRef, std::function<Vec2()>, std::function<void(const Vec2&)>,
                                           Vec2, float);
template TweenHandle TweenSystem::To<Vec3>(ObjectRef, std::function<Vec3()>, std::function<void(const Vec3&)>,
                                           Vec3, float);
template TweenHandle TweenSystem::To<Vec4>(ObjectRef, std::function<Vec4()>, std::function<void(const Vec4&)>,
                                           Vec4, float);
template TweenHandle TweenSystem::To<Color>(ObjectRef, std::function<Color()>,
                                            std::function<void(const Color&)>, Color, float);

// The transform lives inside its object, so it is reachable whenever the owner check passes.
TweenHandle TweenSystem::MoveTo(Transform& transform, const Vec3& worldTarget, float duration) {
    Transform* t = &transform;
    return To<Vec3>(
        transform.gameObject().ref(), [t] { return t->position(); },
        [t](const Vec3& v) { t->SetPosition(v); }, worldTarget, duration);
}

TweenHandle TweenSystem::LocalMoveTo(Transform& transform, const Vec3& localTarget, float duration) {
    Transform* t = &transform;
    return To<Vec3>(
        transform.gameObject().ref(), [t] { return t->localPosition(); },
        [t](const Vec3& v) { t->SetLocalPosition(v); }, localTarget, duration);
}

TweenHandle TweenSystem::ScaleTo(Transform& transform, const Vec3& localScaleTarget, float duration) {
    Transform* t = &transform;
    return To<Vec3>(
        transform.gameObject().ref(), [t] { return t->localScale(); },
        [t](const Vec3& v) { t->SetLocalScale(v); }, localScaleTarget, duration);
}

// Returns null once the tween has been swept. A dead tween that is still in the list is found, so
// callers check Alive as well.
TweenSystem::Tween* TweenSystem::Find(uint64_t id) const {
    auto it = std::lower_bound(tweens_.begin(), tweens_.end(), id,
                               [](const std::unique_ptr<Tween>& t, uint64_t v) { return t->id < v; });
    return it != tweens_.end() && (*it)->id == id ? it->get() : nullptr;
}

// An owner's destruction counts at once, even before the next update sets the dead flag.
bool TweenSystem::Alive(const Tween& t) const {
    return !t.dead && (!t.owned || t.owner.get());
}

void TweenSystem::AfterLateUpdate(Engine& engine) {
    const double scaled = engine.time().deltaTime();
    const double unscaled = engine.time().unscaledDeltaTime();
    ++busy_;
    // Tweens made by a callback below are appended and wait for the next frame.
    const size_t count = tweens_.size();
    // busy_ keeps dead tweens in place during the loop, so i stays valid whatever the callbacks
    // kill.
    for (size_t i = 0; i < count; ++i) {
        Tween& t = *tweens_[i];
        if (!Alive(t)) {
            t.dead = true;
            continue;
        }
        double step = t.unscaled ? unscaled : scaled;
        if (!t.started) {
            t.waited += step;
            // With a delay of 0.5, 0.48 already waited and a frame of 0.03, waited becomes 0.51
            // and the tween starts with a step of 0.01. Without a delay the whole frame counts.
            if (t.waited < t.delay - kEps) continue;
            // The part of the frame after the delay already counts.
            step = std::max(0.0, t.waited - t.delay);
            t.started = true;
            t.body->Begin();
            // Begin calls the getter, which may kill the tween or destroy its owner, so the tween
            // is checked again before a value is written.
            if (!Alive(t)) continue;
        }
        t.elapsed += step;
        // A duration of 0 takes this branch at once, so the division below is not reached with 0.
        if (t.elapsed >= t.duration - kEps)
            Complete(t);
        else
            t.body->Apply(ApplyEase(t.ease, static_cast<float>(t.elapsed / t.duration)));
    }
    --busy_;
    Sweep();
}

// Writes the target before the callback, so OnComplete sees the final value. The dead flag is also
// set first: a Kill from inside the callback then finds the tween dead and cannot complete it
// twice. Callers must hold busy_ above 0, or a sweep started by the callback would free t.
void TweenSystem::Complete(Tween& t) {
    t.body->Finish();
    t.dead = true;
    // Moved out first: the callback may kill this tween, start others or destroy the owner.
    std::function<void()> onComplete = std::move(t.onComplete);
    t.onComplete = nullptr;
    if (onComplete) onComplete();
}

// If the owner is gone, the tween is just marked, since its setter must not run. Erasing is left
// to the caller, which calls Sweep afterwards.
void TweenSystem::Kill(Tween& t, bool complete) {
    if (!Alive(t)) {
        t.dead = true;
        return;
    }
    if (complete) {
        ++busy_;
        Complete(t);
        --busy_;
    } else {
        t.dead = true;
        // Releases whatever the callback captured now instead of at the next sweep.
        t.onComplete = nullptr;
    }
}

// Erasing keeps the order of the remaining tweens, which Find relies on.
void TweenSystem::Sweep() {
    if (busy_ > 0) return;
    std::erase_if(tweens_, [](const std::unique_ptr<Tween>& t) { return t->dead; });
}

int TweenSystem::KillTweensOf(GameObject& owner, bool complete) {
    const ObjectRef ref(&owner);
    int killed = 0;
    ++busy_;
    // The count is taken before the loop, so tweens that callbacks start for the same owner
    // survive.
    const size_t count = tweens_.size();
    for (size_t i = 0; i < count; ++i) {
        Tween& t = *tweens_[i];
        if (!t.owned || !(t.owner == ref) || !Alive(t)) continue;
        Kill(t, complete);
        ++killed;
    }
    --busy_;
    Sweep();
    return killed;
}

// As in KillTweensOf, tweens started by callbacks during the loop are left running.
void TweenSystem::KillAll(bool complete) {
    ++busy_;
    const size_t count = tweens_.size();
    for (size_t i = 0; i < count; ++i) Kill(*tweens_[i], complete);
    --busy_;
    Sweep();
}

// Not simply tweens_.size(), because dead or orphaned tweens can still be waiting for a sweep.
size_t TweenSystem::activeCount() const {
    return static_cast<size_t>(std::count_if(tweens_.begin(), tweens_.end(),
                                             [this](const std::unique_ptr<Tween>& t) { return Alive(*t); }));
}

// ---- Handle

TweenHandle TweenHandle::SetEase(Ease ease) const {
    if (TweenSystem::Tween* t = system_ ? system_->Find(id_) : nullptr; t && system_->Alive(*t))
        t->ease = ease;
    return *this;
}

TweenHandle TweenHandle::SetDelay(float seconds) const {
    // A delay set below the time already waited starts the tween at the next update with the
    // excess as progress: after 0.8 waited, a new delay of 0.5 gives a head start of 0.3.
    if (TweenSystem::Tween* t = system_ ? system_->Find(id_) : nullptr;
        t && system_->Alive(*t) && !t->started)
        t->delay = SafeDuration(seconds);
    return *this;
}

TweenHandle TweenHandle::SetUpdate(bool unscaledTime) const {
    // Switching in mid-run keeps the elapsed time; just the later steps use the other clock.
    if (TweenSystem::Tween* t = system_ ? system_->Find(id_) : nullptr; t && system_->Alive(*t))
        t->unscaled = unscaledTime;
    return *this;
}

TweenHandle TweenHandle::OnComplete(std::function<void()> onComplete) const {
    if (TweenSystem::Tween* t = system_ ? system_->Find(id_) : nullptr; t && system_->Alive(*t))
        t->onComplete = std::move(onComplete);
    return *this;
}

void TweenHandle::Kill(bool complete) const {
    TweenSystem::Tween* t = system_ ? system_->Find(id_) : nullptr;
    if (!t) return;
    system_->Kill(*t, complete);
    // t may be gone after this. Inside an update or another kill, busy_ postpones the erasing.
    system_->Sweep();
}

// Already false inside the tween's own OnComplete, because Complete marks it dead first.
bool TweenHandle::IsActive() const {
    TweenSystem::Tween* t = system_ ? system_->Find(id_) : nullptr;
    return t && system_->Alive(*t);
}

}  // namespace platform
