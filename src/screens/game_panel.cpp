#include "screens/game_panel.h"

#include "combat/joystick.h"
#include "core/game_manager.h"

namespace kaltor {

void GamePanel::Awake() {
    BasePanel::Awake();
    if (platform::FocusScope* scope = focusScope()) scope->modal = false;
}

void GamePanel::OnPause() {
    BasePanel::OnPause();
    GameManager* game = GameManager::_instance;
    if (!game || !game->IsPlaying() || pausedPlay_) return;
    pausedPlay_ = true;
    game->Loading(true);
    Joystick::ActiveJoystick(false);
}

void GamePanel::OnResume() {
    BasePanel::OnResume();
    if (!pausedPlay_) return;
    pausedPlay_ = false;
    GameManager* game = GameManager::_instance;
    if (!game || !game->IsAniming()) return;
    game->Loading(false);
    Joystick::ActiveJoystick(true);
}

}  // namespace kaltor
