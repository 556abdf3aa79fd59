/*
 * Passes a component's requests on to the scene, for its enabled state, and to the engine's
 * scheduler, for routines and named calls. Both are reached through object_, which is null in a
 * newly made component, so a constructor must not use them.
 */
#include "platform/scene/component.h"

#include "platform/engine.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/scene/scheduler.h"

namespace platform {

Transform& Component::transform() const {
    return object_->transform();
}
Scene& Component::scene() const {
    return object_->scene();
}
Engine& Component::engine() const {
    return object_->engine();
}
const Time& Component::time() const {
    return engine().time();
}

void Component::SetEnabled(bool enabled) {
    scene().SetComponentEnabled(*this, enabled);
}

// enabledCalled_ keeps this false until OnEnable has run, even when the flag and the object are
// both on already.
bool Component::isActiveAndEnabled() const {
    return enabled_ && enabledCalled_ && object_->activeInHierarchy();
}

RoutineId Component::StartRoutine(Routine routine) {
    return engine().scheduler().Start(*this, std::move(routine));
}
// The id alone picks the routine; its owner is not compared with this component.
void Component::StopRoutine(RoutineId id) {
    engine().scheduler().Stop(id);
}
void Component::StopAllRoutines() {
    engine().scheduler().StopAllOf(*this);
}

// The rate of -1 marks a call that runs once; the scheduler repeats from rate 0 upward.
void Component::Invoke(std::string_view name, float delay, std::function<void()> call) {
    engine().scheduler().Invoke(*this, name, delay, -1.0f, std::move(call));
}
void Component::InvokeRepeating(std::string_view name, float delay, float rate, std::function<void()> call) {
    engine().scheduler().Invoke(*this, name, delay, rate, std::move(call));
}
// The scheduler takes an empty name as all of the owner's calls, so an empty name must not get
// through here.
void Component::CancelInvoke(std::string_view name) {
    if (!name.empty()) engine().scheduler().CancelInvoke(*this, name);
}
void Component::CancelInvoke() {
    engine().scheduler().CancelInvoke(*this, "");
}
bool Component::IsInvoking(std::string_view name) const {
    return engine().scheduler().IsInvoking(*this, name);
}
bool Component::IsInvoking() const {
    return engine().scheduler().IsInvoking(*this, "");
}

}  // namespace platform
