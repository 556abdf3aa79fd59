#pragma once
// Vibration on the desktop: a short camera shake and, when a gamepad is there, a rumble. The backend
// sets the hooks; without them a vibration simply has no effect.

#include "platform/services/vibration_service.h"

#include <functional>

namespace platform {

// A phone buzz longer than this would shake the view or the pad for an unpleasantly long time.
inline constexpr int kMaxCameraShakeMilliseconds = 400;
inline constexpr int kMaxRumbleMilliseconds = 1000;

class DesktopVibrationService final : public VibrationService {
public:
    // `strength` is 0..1, scaled by the backend.
    using CameraShakeHook = std::function<void(float strength, float seconds)>;
    using RumbleHook = std::function<void(float strength, int milliseconds)>;

    void Vibrate(int milliseconds) override;
    void SetEnabled(bool enabled) override { enabled_ = enabled; }
    bool IsEnabled() const override { return enabled_; }

    void SetCameraShakeHook(CameraShakeHook hook) { cameraShake_ = std::move(hook); }
    void SetRumbleHook(RumbleHook hook) { rumble_ = std::move(hook); }

    // A phone motor has no strength setting, only length: a longer buzz reads as a harder hit.
    static float StrengthFor(int milliseconds);

private:
    bool enabled_ = true;
    CameraShakeHook cameraShake_;
    RumbleHook rumble_;
};

}  // namespace platform
