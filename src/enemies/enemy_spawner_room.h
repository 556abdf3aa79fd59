#pragma once
// The room's way of waking its spawn points when the hero comes near: one after another, a short
// scaled-time gap apart. The hero may turn back while it runs; the room then empties its points, and
// a routine that went on would fill them again far from him, so it asks before every point whether
// the room still wants monsters.

#include "platform/scene/handle.h"
#include "platform/scene/routine.h"

#include <functional>
#include <vector>

namespace kaltor {

class EnemySpwaner;

inline constexpr float kSpawnPointGapSeconds = 0.1f;

// SpwanEnemy on each live point in order, `gapSeconds` apart, while `stillNear()` holds; it stops
// at the first point it finds the room far. Run it with the room's StartRoutine.
platform::Routine SpawnPointsInTurn(std::vector<platform::Ref<EnemySpwaner>> points,
                                    std::function<bool()> stillNear,
                                    float gapSeconds = kSpawnPointGapSeconds);

}  // namespace kaltor
