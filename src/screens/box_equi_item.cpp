/*
 * Moves one item cell from the opened box to its resting place. Show sets the pictures and starts
 * a move and a growth side by side, and Hide stops both and puts the cell back at rest. Both rely
 * on TakeRestingPlace having stored the template position before anything moves the cell.
 */
#include "screens/box_equi_item.h"

#include "loot/coin_ui_drop.h"
#include "platform/animation/tween_system.h"
#include "platform/engine.h"
#include "platform/scene/game_object.h"
#include "platform/ui/rect_transform.h"

namespace kaltor {

void BoxEquiItem::Awake() {
    TakeRestingPlace();
}

void BoxEquiItem::TakeRestingPlace() {
    // A cell that starts hidden may be shown before it ever woke; the first call keeps the place.
    if (restTaken_) return;
    // Without a RectTransform the flag stays unset, so a later call tries again.
    auto* rect = gameObject().GetComponent<platform::RectTransform>();
    if (!rect) return;
    rest_ = rect->anchoredPosition;
    restTaken_ = true;
}

void BoxEquiItem::Show(platform::Color bg, const std::string& icon, platform::Vec2 from) {
    TakeRestingPlace();
    if (image_Bg) image_Bg->color = bg;
    if (image_Icon) image_Icon->sprite = icon;
    gameObject().SetActive(true);
    auto* rect = gameObject().GetComponent<platform::RectTransform>();
    if (!rect) return;
    // A flight still running from an earlier Show would go on writing position and scale against
    // the new one.
    if (move_) move_.Kill();
    if (grow_) grow_.Kill();
    auto* tweens = engine().system<platform::TweenSystem>();
    // With no tween system the cell appears at its place in full size at once.
    if (!tweens) {
        rect->anchoredPosition = rest_;
        transform().SetLocalScale(platform::Vec3(1.0f));
        return;
    }
    MoveCentreTo(*rect, from);
    transform().SetLocalScale(platform::Vec3(0.0f));
    // The tween callbacks test this reference on every use, because the rect may be gone before
    // the flight ends.
    platform::Ref<platform::RectTransform> node(rect);
    move_ = tweens
                ->To<platform::Vec2>(
                    &gameObject(), [node] { return node ? node->anchoredPosition : platform::Vec2(0.0f); },
                    [node](const platform::Vec2& at) {
                        if (node) node->anchoredPosition = at;
                    },
                    rest_, kFlySeconds)
                .SetUpdate(true);
    grow_ = tweens->ScaleTo(transform(), platform::Vec3(1.0f), kFlySeconds).SetUpdate(true);
}

void BoxEquiItem::Hide() {
    TakeRestingPlace();
    if (move_) move_.Kill();
    if (grow_) grow_.Kill();
    if (auto* rect = gameObject().GetComponent<platform::RectTransform>()) rect->anchoredPosition = rest_;
    transform().SetLocalScale(platform::Vec3(1.0f));
    gameObject().SetActive(false);
}

}  // namespace kaltor
