/*
 * Drives a panel's scale between 0 and 1 through a single tween held in tween_. GrowIn and
 * ShrinkAway kill the tween still held before they start another, so two never pull the scale at
 * once; CancelShrink does only the killing.
 */
#include "screens/panel_growth.h"

#include "platform/animation/tween_system.h"
#include "platform/engine.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"

namespace kaltor {

void PanelGrowth::CancelShrink() {
    if (tween_) tween_.Kill();
}

void PanelGrowth::GrowIn(platform::Component& panel) {
    if (tween_) tween_.Kill();
    auto* tweens = panel.engine().system<platform::TweenSystem>();
    if (!tweens) {
        panel.transform().SetLocalScale(platform::Vec3(1.0f));
        return;
    }
    // Starting from zero makes a reopened panel grow from nothing even when a cancelled shrink
    // left it half size.
    panel.transform().SetLocalScale(platform::Vec3(0.0f));
    tween_ = tweens->ScaleTo(panel.transform(), platform::Vec3(1.0f), kSeconds).SetUpdate(true);
}

void PanelGrowth::ShrinkAway(platform::Component& panel, std::function<void()> closed) {
    if (tween_) tween_.Kill();
    auto* tweens = panel.engine().system<platform::TweenSystem>();
    if (!tweens || !panel.gameObject().activeInHierarchy()) {
        closed();
        return;
    }
    // No scale is set first, so a panel closed while still growing shrinks from the size it has
    // reached.
    tween_ = tweens->ScaleTo(panel.transform(), platform::Vec3(0.0f), kSeconds)
                 .SetUpdate(true)
                 .OnComplete(std::move(closed));
}

}  // namespace kaltor
