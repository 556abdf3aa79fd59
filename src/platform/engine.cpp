#include "platform/engine.h"

namespace platform {

Engine::Engine()
    : scheduler_(std::make_unique<Scheduler>(time_)),
      scene_(std::make_unique<Scene>(*this, *scheduler_)),
      wallClock_(std::make_unique<SystemWallClock>()) {}

Engine::~Engine() {
    // The scene goes first: its components' OnDisable and OnDestroy may still call the systems.
    scene_.reset();
    systems_.clear();
}

void Engine::Frame() {
    time_.BeginFrame();
    for (auto& s : systems_) s->BeginFrame(*this);
    scene_->RunStarts();
    while (time_.TakeFixedStep()) {
        time_.SetInFixedStep(true);
        scene_->RunFixedUpdate();
        for (auto& s : systems_) s->AfterFixedStep(*this);
        time_.SetInFixedStep(false);
    }
    scene_->RunStarts();
    scene_->RunUpdate();
    scheduler_->ResumeAfterUpdate();
    scheduler_->RunDelayedCalls();
    for (auto& s : systems_) s->Animate(*this);
    scene_->RunLateUpdate();
    for (auto& s : systems_) s->AfterLateUpdate(*this);
    scheduler_->ResumeEndOfFrame();
    scene_->ProcessDestroys();
    for (auto& s : systems_) s->EndFrame(*this);
}

void Engine::NotifyApplicationFocus(bool focused) {
    if (focused == applicationFocused_) return;
    applicationFocused_ = focused;
    // A listener may change the focus again while it hears a change. Raising that at once would let
    // the listeners after it hear the older state last; it is announced once this raise has reached
    // everyone instead, and only if it still differs from what they were told.
    if (raisingFocus_) return;
    raisingFocus_ = true;
    bool announced = focused;
    do {
        announced = applicationFocused_;
        applicationFocusChanged_.Raise(announced);
    } while (announced != applicationFocused_);
    raisingFocus_ = false;
}

void Engine::RunFrames(int count) {
    for (int i = 0; i < count; ++i) Frame();
}

void Engine::RunSeconds(double seconds) {
    if (time_.timeScale() <= 0) return;
    const double end = time_.timeExact() + seconds - 1e-9;
    while (time_.timeExact() < end) Frame();
}

}  // namespace platform
