#pragma once
// Permissions that answer as a test sets them up, to check the game copes with a player who says no,
// says no for good, or whose phone never answers at all.

#include "platform/services/main_thread_queue.h"
#include "platform/services/permission_service.h"

#include <map>
#include <memory>

namespace platform {

enum class PermissionAnswer {
    Grant,
    // Refused on request, granted if asked again.
    RefuseOnce,
    // Refused now and on every later request, as after "don't ask again".
    RefuseForever,
    // The request is never answered.
    NeverAnswer,
};

class ScriptedPermissionService final : public PermissionService {
public:
    // `queue` must outlive the service. Permissions not set up answer `fallback`.
    explicit ScriptedPermissionService(MainThreadQueue& queue,
                                       PermissionAnswer fallback = PermissionAnswer::Grant)
        : queue_(queue), fallback_(fallback) {}

    void Set(const std::string& permission, PermissionAnswer answer);

    bool Has(std::string permission) const override;
    void Request(std::string permission, std::function<void(bool granted)> onResult) override;

    // Lets a test see whether the game keeps asking after "no".
    int RequestCount(const std::string& permission) const;

private:
    PermissionAnswer AnswerFor(const std::string& permission) const;

    MainThreadQueue& queue_;
    PermissionAnswer fallback_;
    std::map<std::string, PermissionAnswer> answers_;
    std::map<std::string, bool> granted_;
    std::map<std::string, int> requests_;
    // Answers still queued when the service is gone must not write into it.
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

}  // namespace platform
