#pragma once
// The loot components by the names template files give them: pickups, chests, the chest manager and
// the reward icons.

#include "platform/templates/component_factory.h"

namespace kaltor {

void RegisterLootComponents(platform::ComponentFactory& factory);

}  // namespace kaltor
