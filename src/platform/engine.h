#pragma once
// The engine: time, the scene, routines and calls, and the systems (physics, animation, tweens,
// input, UI, audio, rendering) that plug into the fixed order of one frame:
//
//   input → fixed steps (each followed by trigger dispatch) → Update → routines → delayed calls →
//   animators → LateUpdate → tweens → end-of-frame routines → destroys → render
//
// Game code reaches the engine from any component through engine().

#include "platform/event.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/scene/scheduler.h"
#include "platform/time/time.h"
#include "platform/time/wall_clock.h"

#include <memory>
#include <typeinfo>
#include <vector>

namespace platform {

class Engine;

// A part of the runtime that works at fixed points of the frame. Systems run in the order they
// were added, at each point.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void BeginFrame(Engine&) {}       // input, main-thread callbacks
    virtual void AfterFixedStep(Engine&) {}   // trigger dispatch
    virtual void Animate(Engine&) {}          // animators and their events
    virtual void AfterLateUpdate(Engine&) {}  // tweens
    virtual void EndFrame(Engine&) {}         // drawing
};

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Scene& scene() { return *scene_; }
    Scheduler& scheduler() { return *scheduler_; }

    // The local wall clock; a test or `--clock` may replace it.
    const WallClock& wallClock() const { return *wallClock_; }
    void SetWallClock(std::unique_ptr<WallClock> clock) { wallClock_ = std::move(clock); }

    template <class T, class... Args>
    T& AddSystem(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& system = *owned;
        systemIndex_.push_back({&typeid(T), owned.get()});
        systems_.push_back(std::move(owned));
        return system;
    }
    template <class T>
    T* system() const {
        // Game code asks for systems many times a frame. Within one binary a type's type_info is one
        // object, so its address settles most lookups; the full comparison (a string compare for
        // every system that does not match) is kept for a type_info met through another library.
        const std::type_info& wanted = typeid(T);
        for (const auto& [type, sys] : systemIndex_)
            if (type == &wanted) return static_cast<T*>(sys);
        for (const auto& [type, sys] : systemIndex_)
            if (*type == wanted) return static_cast<T*>(sys);
        return nullptr;
    }

    // Whether the application is in the foreground. The host (the window's main loop) tells the
    // engine when that changes; a headless run never loses focus. Listeners of
    // `applicationFocusChanged` hear each change once, with the new state, so they can catch up with
    // the wall clock after the game sat in the background. A notice of the state the engine already
    // has changes nothing and raises nothing; a change made by a listener while it hears one is
    // announced after that one has reached every listener.
    void NotifyApplicationFocus(bool focused);
    bool applicationFocused() const { return applicationFocused_; }
    Event<bool>& applicationFocusChanged() { return applicationFocusChanged_; }

    // One logical frame of 1/60 s (scaled by the time scale).
    void Frame();
    void RunFrames(int count);
    // Runs frames until `seconds` of scaled game time have passed.
    void RunSeconds(double seconds);

private:
    Time time_;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<Scene> scene_;
    std::unique_ptr<WallClock> wallClock_;
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    std::vector<std::pair<const std::type_info*, EngineSystem*>> systemIndex_;
    bool applicationFocused_ = true;
    bool raisingFocus_ = false;
    Event<bool> applicationFocusChanged_;
};

}  // namespace platform
