#pragma once
// Game time. Logic advances by one fixed logical frame of 1/60 s; the scaled clock follows the time
// scale, the unscaled clock does not. Both are counted in double so that long sessions do not drift,
// and read as float like the rest of game arithmetic.

#include <cstdint>

namespace platform {

inline constexpr double kLogicalFrameSeconds = 1.0 / 60.0;
inline constexpr double kFixedStepSeconds = 0.02;

class Time {
public:
    // Scaled seconds of the current frame (the fixed step while a fixed step runs).
    float deltaTime() const { return static_cast<float>(inFixedStep_ ? kFixedStepSeconds : delta_); }
    float unscaledDeltaTime() const { return static_cast<float>(unscaledDelta_); }
    float fixedDeltaTime() const { return static_cast<float>(kFixedStepSeconds); }
    float time() const { return static_cast<float>(inFixedStep_ ? fixedTime_ : time_); }
    float unscaledTime() const { return static_cast<float>(unscaledTime_); }
    double timeExact() const { return inFixedStep_ ? fixedTime_ : time_; }
    double unscaledTimeExact() const { return unscaledTime_; }
    float timeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale > 0 ? scale : 0; }
    int64_t frameCount() const { return frameCount_; }
    bool inFixedStep() const { return inFixedStep_; }

    // Driven by the engine's frame.
    void BeginFrame() {
        ++frameCount_;
        delta_ = kLogicalFrameSeconds * timeScale_;
        unscaledDelta_ = kLogicalFrameSeconds;
        time_ += delta_;
        unscaledTime_ += unscaledDelta_;
        accumulator_ += delta_;
    }
    // True while another fixed step is due; each call consumes one.
    bool TakeFixedStep() {
        // A tolerance keeps 1/60 frames adding up to exactly 50 steps a second despite rounding.
        if (accumulator_ + 1e-9 < kFixedStepSeconds) return false;
        accumulator_ -= kFixedStepSeconds;
        fixedTime_ += kFixedStepSeconds;
        return true;
    }
    void SetInFixedStep(bool on) { inFixedStep_ = on; }

private:
    double delta_ = 0;
    double unscaledDelta_ = 0;
    double time_ = 0;
    double unscaledTime_ = 0;
    double fixedTime_ = 0;
    double accumulator_ = 0;
    float timeScale_ = 1;
    int64_t frameCount_ = 0;
    bool inFixedStep_ = false;
};

}  // namespace platform
