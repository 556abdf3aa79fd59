#pragma once
// The talent screen's components as template files name them.

#include "platform/templates/component_factory.h"

namespace kaltor {

// "RandomPanel" (its widgets as node paths), "RandomItems" (one talent slot: its type, what a level
// adds, the skill record it shows and its picture) and "RandomSkillMsg" (the tip bubble).
void RegisterTalentScreenComponents(platform::ComponentFactory& factory);

}  // namespace kaltor
