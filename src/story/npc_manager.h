#pragma once
// The roster of feature characters at home. Each entry is one character by list index; the manager
// makes a character at home when its feature is unlocked, and never twice. Entries 0 and 1 stand in
// the world by other means, so the manager makes none for them: 0 is the skill master, placed with
// the map layout; 1 is the compose kind while its scene holds the smith away from home.
//
// At start, once the skill character is unlocked, the manager makes every entry from index 2 on
// whose feature is unlocked; an unlock scene then makes its own entry when it ends (UnlockNPC for
// chests, talents and gifts; the compose scene makes kComposeIndex itself, since unlocking composing
// makes no character).

#include "story/npc_type.h"

#include "platform/math.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"

#include <string>
#include <vector>

namespace kaltor {

// A character the roster can make: its template, its place at home (relative to the hub) and what
// its NPC component is set to.
struct NpcRosterEntry {
    NPCType type = NPCType::Skill_All;
    std::string templatePath;  // empty: the roster makes nothing for it
    platform::Vec3 position{0.0f};
    float yaw = 0;
    float namePoint = 2.4f;
    int talkID = kNpcGreetingBase;
};

// An unlocked character at home, for the built-in player.
struct NpcPlace {
    NPCType type = NPCType::Skill_All;
    platform::Vec3 position{0.0f};
};

class NPCManager : public platform::Component {
public:
    static inline NPCManager* _instance = nullptr;

    // The roster kinds UnlockNPC makes a character for, by the index their character has.
    static constexpr int kBoxIndex = 2;
    static constexpr int kRandomIndex = 3;
    static constexpr int kGiftIndex = 4;
    static constexpr int kComposeIndex = 5;  // the smith at home

    std::vector<NpcRosterEntry> npcTemplates;  // by list index
    std::vector<NPCType> npcList;              // the roster's kinds, by list index
    platform::ObjectRef npcRoot;               // where the characters are made: the hub
    // Until the opening story unlocks the skill master, the roster does so at its start.
    bool openSkillMaster = false;

    // The saved flag of a kind.
    static bool GetNpcStatus(NPCType type);
    static void UnlockNpc(NPCType type, bool unlocked);
    // Unlocks a feature for good; chests, talents and gifts also get their character at home.
    void UnlockNPC(NPCType type);

    // Makes entry `index` under npcRoot unless it is 0 or 1, has no template, or is already made.
    void Create(int index);
    // The character made for entry `index`, or null.
    platform::GameObject* Created(int index) const;
    // Entries 0 and 1 stand in the world by other means; this records the character, for Places().
    void Stand(int index, platform::GameObject& character);

    // Every made character, with where it stands.
    std::vector<NpcPlace> Places() const;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // Kinds whose character waits for the kind's own flag: the features of the unlock scenes.
    static bool WaitsForItsFlag(NPCType type);
    NPCType KindAt(int index) const;

    std::vector<platform::ObjectRef> created_;
};

}  // namespace kaltor
