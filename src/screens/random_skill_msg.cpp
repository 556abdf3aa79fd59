/*
 * Shows a tip bubble at a given canvas point and hides it on the next sign that the player is
 * done. ShowMsg places the bubble and notes the frame and the focused control; Update compares
 * both with the present state each frame and calls Hide on a new press or a moved focus. Both
 * notes must be renewed at every showing, or the bubble would judge by the last one.
 */
#include "screens/random_skill_msg.h"

#include <algorithm>
#include <string>

#include "loot/coin_ui_drop.h"
#include "platform/engine.h"
#include "platform/input/input_system.h"
#include "platform/scene/game_object.h"
#include "platform/time/time.h"
#include "platform/ui/rect_transform.h"

namespace kaltor {

namespace {

// Starts at the parent, so a scope on the bubble's own object is not considered; the nearest one
// above wins.
const platform::FocusScope* ScopeAbove(platform::Transform& node) {
    for (platform::Transform* t = node.parent(); t; t = t->parent())
        if (auto* scope = t->gameObject().GetComponent<platform::FocusScope>()) return scope;
    return nullptr;
}

// A talent at the edge must not push its tip off the screen.
void KeepInside(platform::RectTransform& bubble) {
    platform::Transform* parent = bubble.transform().parent();
    auto* area = parent ? parent->gameObject().GetComponent<platform::RectTransform>() : nullptr;
    if (!area) return;
    constexpr float kMargin = 8.0f;
    const platform::UiRect bounds = area->Rect();
    const platform::UiRect own = bubble.Rect();
    platform::Vec2 shift(0.0f);
    // With the area's left edge at 0 and the bubble's at -20, the shift is 0 + 8 + 20 = 28. A
    // bubble too wide or too tall for both margins ends up aligned to the right or top, because
    // those tests assign last.
    if (own.xMin() < bounds.xMin() + kMargin) shift.x = bounds.xMin() + kMargin - own.xMin();
    if (own.xMax() > bounds.xMax() - kMargin) shift.x = bounds.xMax() - kMargin - own.xMax();
    if (own.yMin() < bounds.yMin() + kMargin) shift.y = bounds.yMin() + kMargin - own.yMin();
    if (own.yMax() > bounds.yMax() - kMargin) shift.y = bounds.yMax() - kMargin - own.yMax();
    bubble.anchoredPosition += shift;
}

}  // namespace

void RandomSkillMsg::ShowMsg(platform::Vec2 canvasPoint, std::string_view st) {
    if (text) text->text = std::string(st);
    gameObject().SetActive(true);
    transform().SetAsLastSibling();
    if (auto* rect = gameObject().GetComponent<platform::RectTransform>()) {
        MoveCentreTo(*rect, canvasPoint);
        KeepInside(*rect);
    }
    // The press that opened it must not close it again in the same frame.
    shownFrame_ = time().frameCount();
    const platform::FocusScope* scope = ScopeAbove(transform());
    // Kept only to be compared with the later focus; nothing is read through it.
    focusedWhenShown_ = scope ? scope->focused() : nullptr;
}

bool RandomSkillMsg::shown() const {
    return gameObject().activeSelf();
}

void RandomSkillMsg::Hide() {
    gameObject().SetActive(false);
}

void RandomSkillMsg::Update() {
    if (time().frameCount() == shownFrame_) return;
    const auto* input = engine().system<platform::InputSystem>();
    const bool pressed =
        input && (input->anyKeyDown() || input->GetMouseButtonDown(0) ||
                  std::any_of(input->touches().begin(), input->touches().end(), [](const platform::Touch& t) {
                      return t.phase == platform::TouchPhase::Began;
                  }));
    const platform::FocusScope* scope = ScopeAbove(transform());
    // Works without an input system too, and without a scope only presses can hide the bubble.
    const bool focusMoved = scope && scope->focused() != focusedWhenShown_;
    if (pressed || focusMoved) Hide();
}

}  // namespace kaltor
