#include "profile_dir.h"

namespace kaltor::app {

std::filesystem::path DefaultProfileDir(const platform::EnvLookup& env) {
    // A relative XDG_DATA_HOME is to be ignored, as the XDG base-directory rules say.
    if (auto xdg = env("XDG_DATA_HOME"); xdg && !xdg->empty() && std::filesystem::path(*xdg).is_absolute())
        return std::filesystem::path(*xdg) / "kaltor";
    if (auto home = env("HOME"); home && !home->empty() && std::filesystem::path(*home).is_absolute())
        return std::filesystem::path(*home) / ".local" / "share" / "kaltor";
    return {};
}

}  // namespace kaltor::app
