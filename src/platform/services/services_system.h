#pragma once
// Delivers the device services' answers to the game at the start of each frame, on the main thread.

#include "platform/engine.h"
#include "platform/services/device_services.h"

namespace platform {

class ServicesSystem final : public EngineSystem {
public:
    explicit ServicesSystem(DeviceServices& services) : services_(services) {}
    DeviceServices& services() { return services_; }
    void BeginFrame(Engine& engine) override { services_.Frame(engine.time().unscaledDeltaTime()); }

private:
    DeviceServices& services_;
};

}  // namespace platform
