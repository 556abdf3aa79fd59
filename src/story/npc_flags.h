#pragma once
// The saved flags of the feature characters: whether a kind is unlocked, whether the hero has talked
// to it, and whether the compose character has handed out its task. All are ints, set when > 0, and
// once set they stay set: nothing in the game takes a feature back.

#include "story/npc_type.h"

namespace kaltor {

bool NpcUnlocked(NPCType type);
void SetNpcUnlocked(NPCType type, bool unlocked);

bool NpcTalkedTo(NPCType type);
void SetNpcTalkedTo(NPCType type);

bool ComposeTasked();
void SetComposeTasked();

}  // namespace kaltor
