#pragma once
// Ties the device's ad and analytics services to the game: the ad service on its own object with the
// desktop bridge, the game manager's reports to the event hooks, and the boot's steps for the day's
// bookkeeping, the analytics start and the ad start, where the boot left them empty.

#include "game/game_root.h"

#include "platform/services/device_services.h"

namespace kaltor {

class GameManager;

// The ad service goes on the game manager's object.
void LinkDeviceServices(GameManager& game, platform::DeviceServices& services, BootHooks& hooks);

}  // namespace kaltor
