#pragma once
// Haptic feedback for hits and explosions. On a phone this is the vibration plug-in.

namespace platform {

class VibrationService {
public:
    virtual ~VibrationService() = default;

    virtual void Vibrate(int milliseconds) = 0;
    // The player's setting; while off, Vibrate does nothing.
    virtual void SetEnabled(bool enabled) = 0;
    virtual bool IsEnabled() const = 0;
};

}  // namespace platform
