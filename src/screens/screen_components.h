#pragma once
// The main screen's components as template files name them.

#include "platform/templates/component_factory.h"

namespace kaltor {

// "GamePanel" (its widgets as node paths) and "PlayerUI" ("content", "g0").
void RegisterScreenComponents(platform::ComponentFactory& factory);

}  // namespace kaltor
