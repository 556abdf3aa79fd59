/*
 * Reports every permission as granted, and posts a non-empty result callback to the queue instead
 * of calling it directly.
 */
#include "platform/services/desktop_permission_service.h"

namespace platform {

bool DesktopPermissionService::Has(std::string) const {
    return true;
}

void DesktopPermissionService::Request(std::string, std::function<void(bool granted)> onResult) {
    if (onResult) queue_.Post([cb = std::move(onResult)] { cb(true); });
}

}  // namespace platform
