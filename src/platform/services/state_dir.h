#pragma once
// Where the game keeps state that is neither a save nor a setting (the local analytics log).

#include "platform/services/environment.h"

#include <filesystem>

namespace platform {

// $XDG_STATE_HOME/kaltor, else $HOME/.local/state/kaltor. A relative XDG_STATE_HOME is ignored as the
// XDG rules ask. Empty when neither gives an absolute folder.
std::filesystem::path DefaultStateDir(const EnvLookup& env);

}  // namespace platform
