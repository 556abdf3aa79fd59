#pragma once
// The console commands the game answers itself: reading the attribute sheet, the bag, a monster at
// a level, the experience curve and the counter format, and giving coins, gems, experience and items.

#include "console/console.h"

namespace kaltor::app {

void AddGameCommands(ConsoleHost& host);

}  // namespace kaltor::app
