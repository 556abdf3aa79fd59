/*
 * Registers the panel components under the names by which the factory knows them.
 */
#include "core/game_components.h"

#include "core/base_panel.h"
#include "core/privacy_panel.h"

namespace kaltor {

void RegisterGameComponents(platform::ComponentFactory& factory) {
    factory.Register<BasePanel>("BasePanel");
    factory.Register<PrivacyPanel>("PrivacyPanel");
}

}  // namespace kaltor
