#pragma once
// Where saved progress lives when no --profile is given.

#include "platform/services/environment.h"

#include <filesystem>

namespace kaltor::app {

// $XDG_DATA_HOME/kaltor, else $HOME/.local/share/kaltor; empty when neither gives an absolute folder.
std::filesystem::path DefaultProfileDir(const platform::EnvLookup& env);

}  // namespace kaltor::app
