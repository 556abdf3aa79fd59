/*
 * Registers the game's component types with a factory so that templates can create them by name.
 * Two types are registered directly and the rest through the register function of each area. A new
 * component type has to be reachable from here before a template can use it.
 */
#include "game/game_components.h"

#include "combat/combat_components.h"
#include "combat/hero_components.h"
#include "combat/joystick_components.h"
#include "core/base_panel.h"
#include "core/single_label.h"
#include "enemies/enemy_components.h"
#include "enemies/enemy_spawner_components.h"
#include "enemies/weapons/enemy_weapon_components.h"
#include "game/consent_dialog.h"
#include "loot/loot_components.h"
#include "screens/screen_components.h"
#include "ui/bars/bar_components.h"
#include "world/world_components.h"

namespace kaltor {

void RegisterGameComponents(platform::ComponentFactory& factory) {
    // The string is what template files refer to, so changing it means changing them too.
    factory.Register<BasePanel>("BasePanel");
    factory.Register<PrivacyPanel>("PrivacyPanel");
    RegisterSingleLabel(factory);
    RegisterScreenComponents(factory);
    RegisterBarComponents(factory);
    RegisterJoystickComponents(factory);
    RegisterCombatComponents(factory);
    RegisterEnemyComponents(factory);
    RegisterSpawnComponents(factory);
    RegisterEnemyWeaponComponents(factory);
    RegisterHeroComponents(factory);
    RegisterLootComponents(factory);
    RegisterWorldComponents(factory);
}

}  // namespace kaltor
