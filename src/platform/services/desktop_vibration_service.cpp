#include "platform/services/desktop_vibration_service.h"

#include <algorithm>

namespace platform {

namespace {

// The length at which a buzz counts as full strength, and the weakest one still worth feeling.
constexpr float kFullStrengthMilliseconds = 150.0f;
constexpr float kMinStrength = 0.2f;

}  // namespace

float DesktopVibrationService::StrengthFor(int milliseconds) {
    if (milliseconds <= 0) return 0.0f;
    return std::clamp(static_cast<float>(milliseconds) / kFullStrengthMilliseconds, kMinStrength, 1.0f);
}

void DesktopVibrationService::Vibrate(int milliseconds) {
    if (!enabled_ || milliseconds <= 0) return;
    const float strength = StrengthFor(milliseconds);
    if (cameraShake_) {
        cameraShake_(strength,
                     static_cast<float>(std::min(milliseconds, kMaxCameraShakeMilliseconds)) / 1000.0f);
    }
    if (rumble_) rumble_(strength, std::min(milliseconds, kMaxRumbleMilliseconds));
}

}  // namespace platform
