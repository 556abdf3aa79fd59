/*
 * Answers permission requests from a table of prepared answers, with a fallback for names not in
 * it. Request chooses the answer at once but posts the result to the queue. When drained, that
 * task first updates what Has reports and then calls the callback.
 */
#include "platform/services/scripted_permission_service.h"

namespace platform {

void ScriptedPermissionService::Set(const std::string& permission, PermissionAnswer answer) {
    answers_[permission] = answer;
    // Forgets an earlier result, so Has returns false until a new answer arrives. An answer
    // already in the queue is not withdrawn and still writes its result.
    granted_.erase(permission);
}

PermissionAnswer ScriptedPermissionService::AnswerFor(const std::string& permission) const {
    auto it = answers_.find(permission);
    return it == answers_.end() ? fallback_ : it->second;
}

bool ScriptedPermissionService::Has(std::string permission) const {
    auto it = granted_.find(permission);
    return it != granted_.end() && it->second;
}

void ScriptedPermissionService::Request(std::string permission, std::function<void(bool granted)> onResult) {
    ++requests_[permission];
    bool granted = false;
    // The answer is fixed when asked: two RefuseOnce requests made before a drain deliver false,
    // then true.
    switch (AnswerFor(permission)) {
        case PermissionAnswer::Grant:
            granted = true;
            break;
        case PermissionAnswer::RefuseOnce:
            granted = false;
            // The next request is granted.
            answers_[permission] = PermissionAnswer::Grant;
            break;
        case PermissionAnswer::RefuseForever:
            granted = false;
            break;
        case PermissionAnswer::NeverAnswer:
            return;
    }
    // Like on a phone, Has() changes when the answer arrives, not when the question is asked.
    std::weak_ptr<char> alive = alive_;
    queue_.Post([this, alive, permission = std::move(permission), cb = std::move(onResult), granted] {
        // If the service is gone, only the write is skipped; the callback still runs.
        if (!alive.expired()) granted_[permission] = granted;
        if (cb) cb(granted);
    });
}

int ScriptedPermissionService::RequestCount(const std::string& permission) const {
    auto it = requests_.find(permission);
    return it == requests_.end() ? 0 : it->second;
}

}  // namespace platform
