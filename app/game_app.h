#pragma once
// Builds the runtime for one run of the game and drives its main loop.

#include "options.h"

#include <string>

namespace kaltor::app {

inline constexpr int kExitDone = 0;
inline constexpr int kExitScriptFailed = 1;
inline constexpr int kExitBadArguments = 2;

int RunGame(const Options& options, const std::string& version);

}  // namespace kaltor::app
