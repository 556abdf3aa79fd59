/*
 * Reports the feature characters as JSON and as places, and passes scene queries and taps on to
 * NpcUnlockScene. It keeps no state of its own, so each call reads the flags and the roster anew.
 */
#include "story/npc_roster_state.h"

#include "story/npc_flags.h"
#include "story/npc_unlock_scene.h"

#include <fmt/format.h>

namespace kaltor {

std::string NpcStateJson() {
    std::string out = "[";
    for (NPCType type : kFeatureNpcTypes) {
        // `out` starts as "[", so a size above 1 means an entry already stands before this one.
        if (out.size() > 1) out += ",";
        out += fmt::format(R"({{"type":"{}","unlocked":{},"talked":{}}})", NameOf(type), NpcUnlocked(type),
                           NpcTalkedTo(type));
    }
    return out + "]";
}

std::vector<NpcPlace> UnlockedNpcPlaces() {
    std::vector<NpcPlace> places;
    if (const NPCManager* roster = NPCManager::_instance)
        for (const NpcPlace& p : roster->Places())
            if (NpcUnlocked(p.type)) places.push_back(p);
    return places;
}

bool NpcSceneRunning() {
    return NpcUnlockScene::AnyRunning();
}

bool NpcSceneWaitingForTap() {
    return NpcUnlockScene::WaitingForTap();
}

bool TapNpcScene() {
    return NpcUnlockScene::Tap();
}

}  // namespace kaltor
