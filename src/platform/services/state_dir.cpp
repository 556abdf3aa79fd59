/*
 * Picks the state folder from two environment variables in turn, where a missing lookup, an unset
 * variable, an empty value and a relative path all give an empty path, which moves on to the next
 * choice.
 */
#include "platform/services/state_dir.h"

namespace platform {

namespace {

std::filesystem::path AbsoluteVariable(const EnvLookup& env, std::string_view name) {
    if (!env) return {};
    std::optional<std::string> value = env(name);
    if (!value || value->empty()) return {};
    std::filesystem::path path(*value);
    return path.is_absolute() ? path : std::filesystem::path();
}

}  // namespace

std::filesystem::path DefaultStateDir(const EnvLookup& env) {
    if (auto xdg = AbsoluteVariable(env, "XDG_STATE_HOME"); !xdg.empty()) return xdg / "kaltor";
    if (auto home = AbsoluteVariable(env, "HOME"); !home.empty()) return home / ".local" / "state" / "kaltor";
    return {};
}

}  // namespace platform
