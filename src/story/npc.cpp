/*
 * Runs the hub characters: a name label from the bar manager is kept over a fixed point, and the
 * hero's touch leads to a greeting or straight to a screen. Contact decides, TalkBack records the
 * meeting and opens the screen, and ShowName puts the text on the label. The level-bound kind
 * refuses contact until CheckLevel finds its level reached.
 */
#include "story/npc.h"

#include "core/game_manager.h"
#include "core/hero_target.h"
#include "core/language_manager.h"
#include "core/ui_manager.h"
#include "progress/set_info.h"
#include "story/dialog_box.h"
#include "story/npc_flags.h"
#include "story/npc_unlock_scene.h"
#include "ui/bars/bar_manager.h"
#include "ui/bars/overlay_placement.h"

#include "platform/log.h"
#include "platform/physics/collider.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

#include <fmt/format.h>

namespace kaltor {

namespace {

platform::Text* TextOf(const platform::Ref<platform::RectTransform>& label) {
    platform::RectTransform* rect = label.get();
    return rect ? rect->gameObject().GetComponent<platform::Text>() : nullptr;
}

}  // namespace

void NPC::Start() {
    nameID = kNpcNameKeyBase + static_cast<int>(mtype);
    ShowName(NameText(), false);
    worldPosition = transform().position() + platform::Vec3(0, namePoint, 0);
    FollowTheLanguage();
}

void NPC::FollowTheLanguage() {
    language_ = LanguageManager::OnLanguageConfigFinish.AddScoped([this] { Relabel(); });
}

std::string NPC::NameText() const {
    return LanguageManager::GetTextByKey(nameID);
}

void NPC::ShowName(const std::string& text, bool fresh) {
    // Giving the label back clears the handle, so the code below takes a new one; without `fresh`
    // an existing label only changes its text.
    if (fresh)
        if (platform::Text* old = TextOf(nemaLabel)) {
            if (BarManager* bars = BarManager::_instance) bars->RebackName(*old);
            nemaLabel = {};
        }
    if (platform::Text* label = TextOf(nemaLabel)) {
        label->text = text;
        return;
    }
    BarManager* bars = BarManager::_instance;
    if (!bars) return;
    nemaLabel = bars->getNpcName(text);
    if (platform::RectTransform* rect = nemaLabel.get()) {
        rect->gameObject().SetName(fmt::format("NpcName_{}", NameOf(mtype)));
        // A label taken while the character is disabled starts hidden, since OnEnable and
        // OnDisable only reach a label that exists.
        rect->gameObject().SetActive(isActiveAndEnabled());
    }
}

std::string NPC::LabelText() const {
    const platform::Text* label = TextOf(nemaLabel);
    return label ? label->text : std::string();
}

void NPC::LateUpdate() {
    if (platform::RectTransform* label = nemaLabel.get()) PlaceOverWorldPoint(*label, worldPosition);
}

void NPC::OnEnable() {
    if (platform::RectTransform* label = nemaLabel.get()) label->gameObject().SetActive(true);
}

void NPC::OnDisable() {
    if (platform::RectTransform* label = nemaLabel.get()) label->gameObject().SetActive(false);
}

void NPC::OnDestroy() {
    if (platform::Text* label = TextOf(nemaLabel))
        if (BarManager* bars = BarManager::_instance) bars->RebackName(*label);
    nemaLabel = {};
}

void NPC::OnTriggerEnter(platform::Collider& other) {
    if (other.gameObject().CompareTag(kPlayerTag)) Contact();
}

void NPC::Contact() {
    if (!Reachable() || !NpcUnlockScene::PlayIsFree()) return;
    DialogBox* box = DialogBox::_instance;
    // The greeting needs an unset flag, a positive talkID and a dialog box; failing one of them,
    // contact goes straight to TalkBack.
    if (!NpcTalkedTo(mtype) && talkID > 0 && box) {
        // The dialogue may outlast the character, so the callback holds a Ref and does nothing
        // once it is empty. TalkBack sets the flag, so until the callback runs the greeting counts
        // as not given.
        platform::Ref<NPC> self(this);
        box->ShowDialog(talkID, &gameObject(), [self] {
            if (NPC* npc = self.get()) npc->TalkBack();
        });
        return;
    }
    TalkBack();
}

void NPC::TalkBack() {
    SetNpcTalkedTo(mtype);
    if (std::optional<UIPanelType> screen = ScreenOf(mtype)) UIManager::Instance().PushPanel(*screen);
}

// Does not call NPC::Start, which would show the plain name at once; CheckLevel picks the text
// first.
void NPCNormal::Start() {
    nameID = kNpcNameKeyBase + static_cast<int>(mtype);
    worldPosition = transform().position() + platform::Vec3(0, namePoint, 0);
    if (GameManager* game = GameManager::_instance)
        levelChanged_ = game->OnLevelChanged.AddScoped([this] { CheckLevel(); });
    CheckLevel();
    FollowTheLanguage();
}

void NPCNormal::Relabel() {
    if (showName) ShowName(isUnlocked ? NameText() : LockedText(), false);
}

std::string NPCNormal::LockedText() const {
    // With unlockLevel 4 the label reads "Lv.5", while CheckLevel compares the saved level with 4
    // itself.
    return fmt::format("Lv.{} {}", unlockLevel + 1, LanguageManager::GetTextByKey(LanguageKey::主页_51));
}

void NPCNormal::CheckLevel() {
    const bool wasShown = nemaLabel.get() != nullptr;
    isUnlocked = SetInfo::PlayerLevel() >= unlockLevel;
    if (!showName) return;
    const bool locked = !isUnlocked;
    // Level events with the same outcome leave the label alone. When the outcome flips, the label
    // is taken anew, so its colour fits the new text.
    if (wasShown && locked == shownLocked_) return;
    ShowName(locked ? LockedText() : NameText(), wasShown);
    shownLocked_ = locked;
}

}  // namespace kaltor
