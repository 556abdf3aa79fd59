#pragma once
// The offline-earning characters in the play world: each entry of content/Data/OfflineEarners
// becomes its template at home with an NPCOffLineCoin set from the entry, and their payouts play the
// main screen's reward shower. Problems of the table are reported and leave that entry out.

#include "world/world_layout.h"

namespace platform {
class Scene;
}

namespace kaltor {

void AddOfflineEarners(platform::Scene& scene, const BuiltWorld& map);

}  // namespace kaltor
