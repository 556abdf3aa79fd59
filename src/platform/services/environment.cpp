/*
 * Wraps std::getenv as a lookup that tells an unset variable from an empty one.
 */
#include "platform/services/environment.h"

#include <cstdlib>

namespace platform {

EnvLookup ProcessEnvironment() {
    return [](std::string_view name) -> std::optional<std::string> {
        // getenv needs a terminated string, which a string_view does not promise.
        const char* value = std::getenv(std::string(name).c_str());
        if (!value) return std::nullopt;
        return std::string(value);
    };
}

}  // namespace platform
