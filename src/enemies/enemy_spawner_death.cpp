// A spawn point after its monster died: the loot, then the way back (a game-time delay for normal
// and elite monsters, the saved wall-clock countdown for a boss).

#include "core/time_manager.h"
#include "enemies/enemy.h"
#include "enemies/enemy_spawner.h"
#include "progress/save_keys.h"
#include "progress/set_info.h"
#include "loot/drop_manager.h"

#include "platform/numbers/saturating.h"
#include "platform/render/text_mesh.h"
#include "platform/scene/game_object.h"
#include "platform/time/wall_clock.h"

#include <algorithm>
#include <cstdint>

namespace kaltor {

std::string EnemySpwaner::BossTimerKey() const {
    return save_keys::BossTimer(dropID);
}

std::optional<int> EnemySpwaner::SecondsSinceBossKill() const {
    std::optional<platform::DateTime> killed = TimeManager::ReadMoment(BossTimerKey());
    if (!killed) return std::nullopt;
    const int64_t ticks = TimeManager::Now().utcTicks - killed->utcTicks;
    return platform::SaturatingToInt(static_cast<double>(ticks / platform::DateTime::kTicksPerSecond));
}

std::optional<int> EnemySpwaner::BossRemaining() const {
    // A kill is told by its saved key, not by a nonzero age: a boss killed less than a second ago
    // has an age of 0 and must still be counting down.
    std::optional<int> since = SecondsSinceBossKill();
    if (!since || *since >= reLifeTimer) return std::nullopt;
    // A clock set back behind the kill would stretch the wait past a full countdown; it is held to one.
    return reLifeTimer - std::max(*since, 0);
}

void EnemySpwaner::StartCountdown(int seconds) {
    timer = seconds;
    WriteLabel();
    ShowLabel(true);
    // One countdown per point: coming back to the room while it runs restarts it in step with the
    // saved kill instead of adding a second one that would tick twice a second.
    CancelInvoke(kChickTimerInvoke);
    InvokeRepeating(kChickTimerInvoke, 1, 1, [this] { ChickTimer(); });
}

void EnemySpwaner::EndCountdown() {
    canCreat = usable();
    CancelInvoke();
    ShowLabel(false);
    InitEnemy();
}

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

void EnemySpwaner::ChickTimer() {
    timer -= 1;
    WriteLabel();
    if (timer <= 0) EndCountdown();
}

void EnemySpwaner::CatchUpWithClock() {
    if (enemyType != EnemyType::boss || enemy.get()) return;
    if (std::optional<int> left = BossRemaining()) {
        if (canCreat) return;  // no countdown of this run: the boss is waiting for the hero
        timer = *left;
        WriteLabel();
        return;
    }
    EndCountdown();
}

}  // namespace kaltor
