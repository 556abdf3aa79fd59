#pragma once
// An environment made of a table, for services that read it through an EnvLookup.

#include "platform/services/environment.h"

#include <map>
#include <string>

namespace platform::testing {

inline EnvLookup FakeEnvironment(std::map<std::string, std::string> variables) {
    return [variables = std::move(variables)](std::string_view name) -> std::optional<std::string> {
        auto it = variables.find(std::string(name));
        if (it == variables.end()) return std::nullopt;
        return it->second;
    };
}

}  // namespace platform::testing
