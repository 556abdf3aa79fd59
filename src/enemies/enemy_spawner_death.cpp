// A spawn point after its monster died: the loot, then the way back (a game-time delay for normal
// and elite monsters, the saved wall-clock countdown of boss_countdown.cpp for a boss).

#include "core/time_manager.h"
#include "enemies/enemy.h"
#include "enemies/enemy_spawner.h"
#include "loot/drop_manager.h"
#include "progress/save_keys.h"
#include "progress/set_info.h"

#include "platform/numbers/saturating.h"
#include "platform/render/text_mesh.h"
#include "platform/scene/game_object.h"
#include "platform/time/wall_clock.h"

#include <algorithm>
#include <cstdint>

namespace kaltor {

void EnemySpwaner::isDie(const platform::Vec3& position, bool /*isSplite*/) {
    enemy = {};
    canCreat = false;
    lastDeath = position;
    if (enemyType == EnemyType::boss) {
        TimeManager::WriteMoment(BossTimerKey(), TimeManager::Now());
        StartCountdown(reLifeTimer);
    } else {
        const bool slowRespawn = SetInfo::PlayerLevel() < roomLevel + kFastRespawnLevelLead;
        const float delay = static_cast<float>(reLifeTimer) * (slowRespawn ? 2.0f : 1.0f);
        CancelInvoke(kRelifeInvoke);
        Invoke(kRelifeInvoke, delay, [this] { RelifeDef(); });
    }
    EnemyDeath death;
    death.level = enemyLevel;
    death.type = enemyType;
    death.dropId = dropID;
    death.room = id;
    death.position = position;
    death.amounts = {drop_Coin, drop_Gem, drop_Stone};
    DropManager::DropForEnemy(death);
}

void EnemySpwaner::RelifeDef() {
    canCreat = usable();
    InitEnemy();
}

}  // namespace kaltor
