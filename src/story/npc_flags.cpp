/*
 * Keeps the characters' flags in the save store as ints, where a missing key reads as 0 and so as
 * not set. Keys are built from NameOf(type), so changing a kind's name there would leave its saved
 * flags unread.
 */
#include "story/npc_flags.h"

#include "progress/save_keys.h"
#include "progress/set_info.h"

#include "platform/prefs/pref_store.h"

namespace kaltor {

bool NpcUnlocked(NPCType type) {
    return SetInfo::Store().GetInt(save_keys::FeatureUnlocked(NameOf(type)), 0) > 0;
}

void SetNpcUnlocked(NPCType type, bool unlocked) {
    SetInfo::Store().SetInt(save_keys::FeatureUnlocked(NameOf(type)), unlocked ? 1 : 0);
}

bool NpcTalkedTo(NPCType type) {
    return SetInfo::Store().GetInt(save_keys::TalkedTo(NameOf(type)), 0) > 0;
}

void SetNpcTalkedTo(NPCType type) {
    SetInfo::Store().SetInt(save_keys::TalkedTo(NameOf(type)), 1);
}

bool ComposeTasked() {
    return SetInfo::Store().GetInt(save_keys::kUnlockComposeIsTasked, 0) > 0;
}

void SetComposeTasked() {
    SetInfo::Store().SetInt(save_keys::kUnlockComposeIsTasked, 1);
}

}  // namespace kaltor
