#pragma once
// The skill screen's component kinds, for the templates UIPanel/SkillPanel and Skill/SkillItem.

#include "platform/templates/component_factory.h"

namespace kaltor {

void RegisterSkillScreenComponents(platform::ComponentFactory& factory);

}  // namespace kaltor
