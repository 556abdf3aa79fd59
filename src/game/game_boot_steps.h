#pragma once
// The boot's calls into the game's own tables and managers: the texts, the monster and level tables,
// the skill tables, the equipment with the saved inventory, and the idle music. The executable adds
// what only it can do (the master volume, reading content, the main screen).

#include "game/game_root.h"

namespace kaltor {

void AddGameBootSteps(BootHooks& hooks);

}  // namespace kaltor
