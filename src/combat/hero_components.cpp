/*
 * Registers PlayerController with the template factory, so that a template can create it by name
 * and set `barPoint`, the one property bound.
 */
#include "combat/hero_components.h"

#include "combat/player_controller.h"

#include "platform/templates/component_factory.h"
#include "platform/templates/property_binder.h"

namespace kaltor {

void RegisterHeroComponents(platform::ComponentFactory& factory) {
    factory.Register<PlayerController>("PlayerController", [](platform::PropertyBinder<PlayerController>& p) {
        p.Field("barPoint", &PlayerController::barPoint);
    });
}

}  // namespace kaltor
