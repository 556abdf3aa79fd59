#pragma once
// The overhead bars, the hit numbers and the monsters' status effects by the names template files
// give them.

#include "platform/templates/component_factory.h"

namespace kaltor {

// EnemyBar, EnemyBarThreeD, BossBar, HeroBar, OfflineBar, BarManager, Crit and Debuff.
void RegisterBarComponents(platform::ComponentFactory& factory);

}  // namespace kaltor
