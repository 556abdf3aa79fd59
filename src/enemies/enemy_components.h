#pragma once
// The monster components by the names the monster, boss and dummy templates give them.

#include "platform/templates/component_factory.h"

namespace kaltor {

// "Enemy", "EnemyBoss", "TempEnemy", "Wooden" and the do-nothing weapon "EnemyAttack".
void RegisterEnemyComponents(platform::ComponentFactory& factory);

}  // namespace kaltor
