#include "play_state.h"

#include "combat/player_controller.h"
#include "core/game_context.h"
#include "core/game_manager.h"
#include "enemies/enemy.h"
#include "world/drop_item.h"
#include "world/drop_manager.h"

#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/scene/transform.h"

#include <string>

namespace kaltor::app {

PlayState::PlayState() {
    dieConnection_ = DropManager::EnemyDieAction.AddScoped([this](int) { ++kills_; });
}

void PlayState::Fill(GameState& state) const {
    state.kills = kills_;
    if (PlayerController* hero = PlayerController::_instance) {
        state.hp = hero->curryHp;
        state.maxHp = hero->maxHP;
        state.pos = hero->transform().position();
    }
    if (GameManager* gm = GameManager::_instance) state.room = std::to_string(gm->currentRoom());
    if (!GameContext::bound()) return;
    platform::Scene& scene = GameContext::engine().scene();
    int alive = 0;
    for (platform::GameObject* o : scene.FindGameObjectsWithTag(kEnemyTag))
        if (o->activeInHierarchy() && o->GetComponent<Enemy>()) ++alive;
    state.monsters = alive;
    int lying = 0;
    for (platform::GameObject* root : scene.RootObjects())
        if (auto* item = root->GetComponent<DropItem>(); item && root->activeInHierarchy()) ++lying;
    state.pickups = lying;
}

}  // namespace kaltor::app
