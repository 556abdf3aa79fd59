#pragma once
// A hub character that offers a feature: it wears its name over its head, and walking into it opens
// its screen. The first contact may greet first (dialogue `talkID`); once greeted, it remembers that
// for good and opens the screen at once.
//
// NPCNormal is the same character waiting for a hero level: below `unlockLevel` its label reads
// "Lv." + the level to reach and contact does nothing.

#include "story/npc_type.h"

#include "platform/event.h"
#include "platform/math.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"

#include <string>

namespace platform {
class RectTransform;
}

namespace kaltor {

class NPC : public platform::Component {
public:
    NPCType mtype = NPCType::Skill_All;
    platform::Ref<platform::RectTransform> nemaLabel;  // its name on screen, once shown
    float namePoint = 2.4f;                            // the label's height above the character
    int nameID = 0;                                    // LanguageKey of the name, set at start
    platform::Vec3 worldPosition{0.0f};                // the label's anchor
    int unlockLevel = 0;
    int talkID = kNpcGreetingBase;  // greeting at the first contact; 0 or less for none
    bool isUnlocked = false;
    bool always = false;

    // The hero touched it: greet when it never has, else open the screen.
    void Contact();
    // Marks it talked to and opens the screen of its kind (kinds without one open nothing).
    void TalkBack();
    // The label's text now (empty before start or without a bar manager).
    std::string LabelText() const;

    void OnTriggerEnter(platform::Collider& other) override;

protected:
    void Start() override;
    void LateUpdate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Whether contact does anything now.
    virtual bool Reachable() const { return true; }
    // The label's text again, in the language now chosen.
    virtual void Relabel() { ShowName(NameText(), false); }
    void FollowTheLanguage();
    // Puts `text` on the label, taking a label first when it has none; `fresh` gives the old label back
    // first, so the bar manager colours the new one for its text.
    void ShowName(const std::string& text, bool fresh);
    std::string NameText() const;

private:
    platform::Connection language_;
};

class NPCNormal : public NPC {
public:
    bool showName = true;

    // Reads the saved level again: locked below `unlockLevel`, named once it is reached.
    void CheckLevel();
    // "Lv." + (unlockLevel + 1) + " " + the unlock word.
    std::string LockedText() const;

protected:
    void Start() override;
    bool Reachable() const override { return isUnlocked; }
    void Relabel() override;

private:
    platform::Connection levelChanged_;
    bool shownLocked_ = false;
};

}  // namespace kaltor
