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

void Engine::RunFrames(int count) {
    for (int i = 0; i < count; ++i) Frame();
}

void Engine::RunSeconds(double seconds) {
    if (time_.timeScale() <= 0) return;
    const double end = time_.timeExact() + seconds - 1e-9;
    while (time_.timeExact() < end) Frame();
}

}  // namespace platform
