#pragma once
// A desktop program already has every permission a phone asks for.

#include "platform/services/main_thread_queue.h"
#include "platform/services/permission_service.h"

namespace platform {

class DesktopPermissionService final : public PermissionService {
public:
    // `queue` must outlive the service.
    explicit DesktopPermissionService(MainThreadQueue& queue) : queue_(queue) {}

    bool Has(std::string permission) const override;
    void Request(std::string permission, std::function<void(bool granted)> onResult) override;

private:
    MainThreadQueue& queue_;
};

}  // namespace platform
