#pragma once
// The stick and the follow camera by the names template files give them.

#include "platform/templates/component_factory.h"

namespace kaltor {

// Joystick, GUIJoyStick, CameraFllow and FllowPlayer.
void RegisterJoystickComponents(platform::ComponentFactory& factory);

}  // namespace kaltor
