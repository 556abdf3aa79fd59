#pragma once
// What the built-in player knows of a fight before it starts: the monsters each room spawns, scaled
// to their levels through the monster table (a copy of the record, so the shared one the spawn
// points write into is left alone), and the hero's life and damage from his attribute sheet.

#include <vector>

#include "tools/autoplay/fight_odds.h"

namespace kaltor::autoplay {

// By map index (0 home, i + 1 row i of the room table): the monsters of every spawn point of the
// room. Empty before the enemy manager exists.
std::vector<std::vector<Foe>> ReadRoomFoes();

// The hero as the attribute sheet has him now.
HeroStrength ReadHeroStrength();

}  // namespace kaltor::autoplay
