/*
 * Decides whether a widget takes input and which tint it shows. Interactability is worked out
 * afresh on each call by walking up the parents, so a change to a group shows at the next query.
 */
#include "platform/ui/selectable.h"

#include "platform/scene/game_object.h"
#include "platform/ui/canvas_group.h"

namespace platform {

bool GroupsAllowInteraction(const GameObject& object) {
    for (const Transform* t = &object.transform(); t; t = t->parent())
        for (const CanvasGroup* g : t->gameObject().GetComponents<CanvasGroup>())
            if (g->enabled() && !g->interactable) return false;
    return true;
}

bool Selectable::IsInteractable() const {
    return interactable && GroupsAllowInteraction(gameObject());
}

Color Selectable::CurrentTint() const {
    // Checked before the press, so a widget blocked while held shows the disabled tint.
    if (!IsInteractable()) return colors.disabled;
    return pressed_ ? colors.pressed : colors.normal;
}

Image* Selectable::graphic() const {
    if (Image* image = targetGraphic.get()) return image;
    return gameObject().GetComponent<Image>();
}

void Selectable::OnPointerDown(const PointerEventData&) {
    pressed_ = IsInteractable();
}
void Selectable::OnPointerUp(const PointerEventData&) {
    pressed_ = false;
}

}  // namespace platform
