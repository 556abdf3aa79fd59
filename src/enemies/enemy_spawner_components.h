#pragma once
// The spawn point and enemy manager components by the names their templates give them.

#include "platform/templates/component_factory.h"

namespace kaltor {

// "EnemySpwaner" (its "meshText" names the child carrying the countdown label) and "EnemyManager".
void RegisterSpawnComponents(platform::ComponentFactory& factory);

}  // namespace kaltor
