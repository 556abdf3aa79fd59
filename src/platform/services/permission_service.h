#pragma once
// Runtime permissions (storage, notifications...). On a phone the player may refuse, or refuse for
// good; the game has to carry on either way.

#include <functional>
#include <string>

namespace platform {

class PermissionService {
public:
    virtual ~PermissionService() = default;

    virtual bool Has(std::string permission) const = 0;
    // The answer comes on the main thread, never inside this call.
    virtual void Request(std::string permission, std::function<void(bool granted)> onResult) = 0;
};

}  // namespace platform
