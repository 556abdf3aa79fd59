// A boss's way back: its kill is saved as a wall-clock moment, and its point counts the seconds down
// on its label, catching up with the clock when the game returns from the background or restarts.

#include "core/time_manager.h"
#include "enemies/enemy.h"
#include "enemies/enemy_spawner.h"
#include "progress/save_keys.h"

#include "platform/numbers/saturating.h"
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
