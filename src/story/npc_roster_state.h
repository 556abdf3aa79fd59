#pragma once
// The feature characters as the console's state and the built-in player see them.

#include "story/npc_manager.h"

#include <array>
#include <string>
#include <vector>

namespace kaltor {

// The kinds the game offers as features, in the order of their values.
inline constexpr std::array<NPCType, 5> kFeatureNpcTypes = {NPCType::Skill_All, NPCType::Random_Skill,
                                                            NPCType::Gift, NPCType::Box, NPCType::Compose};

// [{"type":"Skill_All","unlocked":true,"talked":false}, ...] over kFeatureNpcTypes, from the save.
std::string NpcStateJson();

// The characters standing in the world whose feature is unlocked, and where (none without a roster).
std::vector<NpcPlace> UnlockedNpcPlaces();

// Whether an unlock scene plays now, whether it waits for a tap (its dialogue then holds and a tap
// on the dialogue does nothing), and that tap.
bool NpcSceneRunning();
bool NpcSceneWaitingForTap();
bool TapNpcScene();

}  // namespace kaltor
