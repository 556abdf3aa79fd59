/*
 * A coroutine that takes its list and check by value, since it goes on using them after the caller
 * has returned.
 */
#include "enemies/enemy_spawner_room.h"

#include "enemies/enemy_spawner.h"

#include <utility>

namespace kaltor {

platform::Routine SpawnPointsInTurn(std::vector<platform::Ref<EnemySpwaner>> points,
                                    std::function<bool()> stillNear, float gapSeconds) {
    for (size_t i = 0; i < points.size(); ++i) {
        // The wait comes before the question, so the answer is fresh when the point wakes.
        if (i > 0) co_await platform::WaitSeconds(gapSeconds);
        if (stillNear && !stillNear()) co_return;
        if (EnemySpwaner* point = points[i].get()) point->SpwanEnemy();
    }
}

}  // namespace kaltor
