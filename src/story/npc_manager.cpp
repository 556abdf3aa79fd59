/*
 * Makes the hub's characters from the roster and remembers which ones stand, by list index. Start
 * brings back those whose saved flags allow it, UnlockNPC adds one during play and saves its flag,
 * and both go through Create, which refuses an index that already has a live character. Places
 * reports whatever stands, including the two recorded through Stand.
 */
#include "story/npc_manager.h"

#include "story/npc.h"
#include "story/npc_flags.h"

#include "platform/log.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/scene/transform.h"

#include <fmt/format.h>

namespace kaltor {

bool NPCManager::GetNpcStatus(NPCType type) {
    return NpcUnlocked(type);
}

void NPCManager::UnlockNpc(NPCType type, bool unlocked) {
    SetNpcUnlocked(type, unlocked);
}

void NPCManager::Awake() {
    _instance = this;
}

void NPCManager::OnDestroy() {
    // A manager that woke later may have taken the slot, and its pointer must stay.
    if (_instance == this) _instance = nullptr;
}

bool NPCManager::WaitsForItsFlag(NPCType type) {
    return type == NPCType::Box || type == NPCType::Random_Skill || type == NPCType::Gift ||
           type == NPCType::Compose;
}

// npcList decides where it has the index, then the template's own type. A negative index turns
// into a huge unsigned one and ends as Skill_All.
NPCType NPCManager::KindAt(int index) const {
    const auto i = static_cast<std::size_t>(index);
    if (i < npcList.size()) return npcList[i];
    return i < npcTemplates.size() ? npcTemplates[i].type : NPCType::Skill_All;
}

void NPCManager::Start() {
    if (openSkillMaster && !GetNpcStatus(NPCType::Skill_All)) UnlockNpc(NPCType::Skill_All, true);
    // Without the skill master no character is made, whatever the other flags say.
    if (!GetNpcStatus(NPCType::Skill_All)) return;
    for (int i = 2; i < static_cast<int>(npcTemplates.size()); ++i) {
        const NPCType kind = KindAt(i);
        // Kinds outside WaitsForItsFlag are made without a flag of their own.
        if (WaitsForItsFlag(kind) && !GetNpcStatus(kind)) continue;
        Create(i);
    }
}

void NPCManager::Create(int index) {
    if (index < 2 || index >= static_cast<int>(npcTemplates.size())) return;
    // Keeps a second unlock from placing a twin. The handle reads null once the character is gone,
    // so the index can then be made again.
    if (Created(index)) return;
    const NpcRosterEntry& entry = npcTemplates[static_cast<std::size_t>(index)];
    if (entry.templatePath.empty()) return;
    if (!scene().HasTemplate(entry.templatePath)) {
        platform::LogOnce(platform::LogLevel::Error, "npc-roster:missing:" + entry.templatePath,
                          fmt::format("The character template \"{}\" is missing, so the {} character does "
                                      "not stand at home; add content/Templates/{}.json",
                                      entry.templatePath, NameOf(entry.type), entry.templatePath));
        return;
    }
    platform::GameObject* root = npcRoot.get();
    platform::GameObject* made =
        scene().Instantiate(entry.templatePath, platform::Vec3(0.0f), platform::kIdentityRotation,
                            root ? &root->transform() : nullptr);
    if (!made) return;
    // Roster places are relative to the hub, so they are set as local values under npcRoot after
    // the instantiation at the origin.
    made->transform().SetLocalPosition(entry.position);
    made->transform().SetLocalRotation(platform::YawRotation(entry.yaw));
    made->SetName(fmt::format("Npc_{}", NameOf(KindAt(index))));
    auto& npc = made->AddComponent<NPC>();
    npc.mtype = KindAt(index);
    npc.namePoint = entry.namePoint;
    npc.talkID = entry.talkID;
    // Grows just far enough: index 4 makes five slots, and those skipped stay empty handles, which
    // Places passes over.
    if (created_.size() <= static_cast<std::size_t>(index))
        created_.resize(static_cast<std::size_t>(index) + 1);
    created_[static_cast<std::size_t>(index)] = made;
}

platform::GameObject* NPCManager::Created(int index) const {
    const auto i = static_cast<std::size_t>(index);
    return i < created_.size() ? created_[i].get() : nullptr;
}

void NPCManager::Stand(int index, platform::GameObject& character) {
    if (index < 0 || index > 1) return;
    if (created_.size() < 2) created_.resize(2);
    created_[static_cast<std::size_t>(index)] = &character;
}

void NPCManager::UnlockNPC(NPCType type) {
    switch (type) {
        case NPCType::Skill_All:
        case NPCType::Compose:
            break;
        case NPCType::Box:
            Create(kBoxIndex);
            break;
        case NPCType::Random_Skill:
            Create(kRandomIndex);
            break;
        case NPCType::Gift:
            Create(kGiftIndex);
            break;
        // Other kinds return here, before their flag is written.
        default:
            return;
    }
    UnlockNpc(type, true);
}

std::vector<NpcPlace> NPCManager::Places() const {
    std::vector<NpcPlace> places;
    for (std::size_t i = 0; i < created_.size(); ++i)
        if (const platform::GameObject* o = created_[i].get())
            places.push_back({KindAt(static_cast<int>(i)), o->transform().position()});
    return places;
}

}  // namespace kaltor
