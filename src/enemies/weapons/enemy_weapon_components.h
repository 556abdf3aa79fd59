#pragma once
// Makes the monster weapons and their projectiles available to templates.

namespace platform {
class ComponentFactory;
}  // namespace platform

namespace kaltor {

void RegisterEnemyWeaponComponents(platform::ComponentFactory& factory);

}  // namespace kaltor
