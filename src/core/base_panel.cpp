/*
 * Equips a panel with a canvas group and a focus scope, then opens and shuts it to touches as the
 * panel stack enters, pauses, resumes and exits it.
 */
#include "core/base_panel.h"

#include "core/ui_manager.h"

#include "platform/scene/game_object.h"

namespace kaltor {

void BasePanel::Awake() {
    // A second run would add the back key listener twice.
    if (canvas_) return;
    platform::CanvasGroup* group = gameObject().GetComponent<platform::CanvasGroup>();
    if (!group) group = &gameObject().AddComponent<platform::CanvasGroup>();
    canvas_ = platform::Ref<platform::CanvasGroup>(group);
    platform::FocusScope* scope = gameObject().GetComponent<platform::FocusScope>();
    if (!scope) scope = &gameObject().AddComponent<platform::FocusScope>();
    focus_ = platform::Ref<platform::FocusScope>(scope);
    if (ClosesOnBack()) scope->onBack.Add([this] { OnBackKey(); });
}

void BasePanel::OnBackKey() {
    UIManager& ui = UIManager::Instance();
    // A covered panel ignores the key, and the last panel on the stack stays.
    if (ui.TopPanel() == this && ui.StackCount() > 1) ui.PopPanel();
}

void BasePanel::OnEnter() {
    gameObject().SetActive(true);
    if (auto* g = canvasGroup()) g->blocksRaycasts = true;
    transform().SetAsLastSibling();
}

void BasePanel::OnPause() {
    if (auto* g = canvasGroup()) g->blocksRaycasts = false;
}

void BasePanel::OnResume() {
    if (auto* g = canvasGroup()) g->blocksRaycasts = true;
}

void BasePanel::OnExit() {
    if (auto* g = canvasGroup()) g->blocksRaycasts = false;
    // Exit hides the object, while pause leaves a covered panel visible and only stops its
    // touches.
    gameObject().SetActive(false);
    transform().SetAsFirstSibling();
}

}  // namespace kaltor
