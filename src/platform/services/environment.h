#pragma once
// Services read the environment only through a lookup function, so tests can hand them any
// environment without touching the process's own.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Returns the variable's value, or nothing when it is not set.
using EnvLookup = std::function<std::optional<std::string>(std::string_view name)>;

// Reads the real process environment.
EnvLookup ProcessEnvironment();

}  // namespace platform
