#pragma once
// Scene-wide lighting and fog, as the renderer applies them to every frame.

#include "platform/math.h"

namespace platform {

struct RenderSettings {
    bool fog = false;
    Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    // Exponential squared fog: visibility falls as exp(-(density × distance)²).
    float fogDensity = 0.01f;
    Color ambientLight{0.2f, 0.2f, 0.2f, 1.0f};
    friend bool operator==(const RenderSettings&, const RenderSettings&) = default;
};

}  // namespace platform
