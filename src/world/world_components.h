#pragma once
// The world's components by the names template files give them: doors, room models, the map and the
// heal zone.

#include "platform/templates/component_factory.h"

namespace kaltor {

void RegisterWorldComponents(platform::ComponentFactory& factory);

}  // namespace kaltor
