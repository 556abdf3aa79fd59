#pragma once
// Builds the runtime for one run of the game and drives its main loop.

#include "options.h"

#include <string>

namespace kaltor::app {

// The exit codes (README.md lists them): 2 is only ever a mistake on the command line or a profile
// another game holds, so a caller can tell "fix how you call it" from "something failed".
inline constexpr int kExitDone = 0;
inline constexpr int kExitScriptFailed = 1;
// The run could not go on: no display, content or a script that cannot be read, a save folder
// that cannot be made or written.
inline constexpr int kExitRunFailed = 1;
inline constexpr int kExitBadArguments = 2;

int RunGame(const Options& options, const std::string& version);

}  // namespace kaltor::app
