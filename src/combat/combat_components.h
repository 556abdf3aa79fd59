#pragma once
// Makes the weapons, blades and flying-blade behaviours known to templates under their type names:
// KaltorFlier, KaltorWeight, KaltorCycle, KaltorLine, KaltorLight, ThunderKaltor, MoveUpDown,
// parabola, BezierMove, WeaponModel, Weapon and WeaponLight.

namespace platform {
class ComponentFactory;
}

namespace kaltor {

void RegisterCombatComponents(platform::ComponentFactory& factory);

}  // namespace kaltor
