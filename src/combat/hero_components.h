#pragma once
// Makes the hero's components known to templates: PlayerController.

namespace platform {
class ComponentFactory;
}

namespace kaltor {

void RegisterHeroComponents(platform::ComponentFactory& factory);

}  // namespace kaltor
