#pragma once
// The game's component types by the names template files give them.

#include "platform/templates/component_factory.h"

namespace kaltor {

void RegisterGameComponents(platform::ComponentFactory& factory);

}  // namespace kaltor
