/*
 * Switches a panel's raycast blocking, active state and sibling order as it is entered, paused,
 * resumed and left. Until Awake has stored the canvas group, the raycast steps are skipped.
 */
#include "core/base_panel.h"

#include "platform/scene/game_object.h"

namespace kaltor {

void BasePanel::Awake() {
    if (canvas_) return;
    platform::CanvasGroup* group = gameObject().GetComponent<platform::CanvasGroup>();
    // An object without a canvas group gets one, so the later calls have something to switch.
    if (!group) group = &gameObject().AddComponent<platform::CanvasGroup>();
    canvas_ = platform::Ref<platform::CanvasGroup>(group);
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
    gameObject().SetActive(false);
    transform().SetAsFirstSibling();
}

}  // namespace kaltor
