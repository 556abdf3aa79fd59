#pragma once
// The feature characters in the play world: the roster at home (the villagers of the map layout
// become its entries), the skill master's contact, the four unlock scenes in their rooms, and the
// map's question whether a character is unlocked.
//
// The skill master is unlocked by the opening story, which the game does not have yet: until it
// does, kSkillMasterOpenFromTheStart keeps him unlocked from the first start (the roster writes his
// flag at its start), so the roster and the map run as they will after the opening.

#include "world/world_layout.h"

namespace platform {
class Scene;
}

namespace kaltor {

class NPCManager;

inline constexpr bool kSkillMasterOpenFromTheStart = true;

NPCManager* AddFeatureCharacters(platform::Scene& scene, const BuiltWorld& map);

}  // namespace kaltor
