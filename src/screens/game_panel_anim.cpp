// The main screen's two little animations: the pop-up that announces an item entering the bag, and
// the pulse of a counter whose value changed.
#include "core/game_manager.h"
#include "platform/animation/tween_system.h"
#include "platform/engine.h"
#include "platform/scene/game_object.h"
#include "platform/time/time.h"
#include "screens/game_panel.h"

namespace kaltor {

namespace {

constexpr float kPulseScale = 1.3f;
constexpr float kPulseGrowRate = 8.0f;    // progress per second: about 1/8 s up
constexpr float kPulseShrinkRate = 3.0f;  // about 1/3 s back
// Scale the bag button swells to in AddAnim's last stage, before it settles back at 1.
constexpr float kBagButtonNudge = 1.15f;

// Holds its own handle to the group and tests it again after each wait, since the object may be
// destroyed while the routine is suspended. The time object is kept by reference, so it has to
// outlive the routine.
platform::Routine PulseRoutine(platform::Ref<platform::RectTransform> group, const platform::Time& time) {
    for (float t = 0;;) {
        t += time.deltaTime() * kPulseGrowRate;
        if (!group) co_return;
        group->transform().SetLocalScale(
            platform::Vec3(platform::Lerp(1.0f, kPulseScale, platform::Clamp01(t))));
        // Tested after the write, so the frame that passes 1 still shows the full 1.3. At 0.1 s a
        // frame, t runs 0.8, 1.6 and the scale 1.24, 1.3.
        if (t >= 1) break;
        co_await platform::NextFrame();
    }
    for (float t = 0;;) {
        // Waiting first leaves the peak on screen for a frame; stepping first would overwrite it
        // at once.
        co_await platform::NextFrame();
        t += time.deltaTime() * kPulseShrinkRate;
        if (!group) co_return;
        group->transform().SetLocalScale(
            platform::Vec3(platform::Lerp(kPulseScale, 1.0f, platform::Clamp01(t))));
        if (t >= 1) break;
    }
    if (group) group->transform().SetLocalScale(platform::Vec3(1.0f));
}

}  // namespace

void GamePanel::Pulse(platform::Ref<platform::RectTransform> group) {
    if (group) StartRoutine(PulseRoutine(group, time()));
}

// Announces the queued items one at a time. Names and qualities sit in two parallel queues that
// must stay the same length. An entry added during the wait is picked up by this same run, and
// animing stays true until the gap after the last one is over.
platform::Routine GamePanel::AddAnim() {
    animing = true;
    // Multiplies durations, so a larger value is slower. At 1 the scale stages end roughly 0.01,
    // 0.21, 0.39, 0.42 and 0.52 s after the start.
    const float speed = 1;
    while (!addListName.empty()) {
        ShowHead();
        // Without tweens or a frame nothing moves, but the queues are still emptied at the same
        // pace.
        if (auto* tweens = engine().system<platform::TweenSystem>(); tweens && image_Bag_Add) {
            platform::Transform& frame = image_Bag_Add->transform();
            frame.SetLocalScale(platform::Vec3(0.0f));
            tweens->KillTweensOf(frame.gameObject());
            // The frame is placed by its anchors, so the slide moves its anchored x: from the left
            // of its place back to it.
            const platform::Ref<platform::RectTransform> rect(
                frame.gameObject().GetComponent<platform::RectTransform>());
            if (rect) rect->anchoredPosition.x = announceHomeX_ + kAnnounceStartX;
            tweens->ScaleTo(frame, platform::Vec3(0.0f), 0.01f)
                .SetUpdate(true)
                .OnComplete([this, tweens, speed, rect] {
                    // Each stage runs later than the code that set it up, so it tests its handle
                    // again before using it.
                    if (!image_Bag_Add) return;
                    platform::Transform& from = image_Bag_Add->transform();
                    if (rect)
                        tweens
                            ->To<float>(
                                from.gameObject().ref(),
                                [rect] { return rect ? rect->anchoredPosition.x : 0.0f; },
                                [rect](const float& x) {
                                    if (rect) rect->anchoredPosition.x = x;
                                },
                                announceHomeX_, 0.4f * speed)
                            .SetEase(platform::Ease::InSine)
                            .SetUpdate(true);
                    // Grows alongside the slide and takes half its time; the shrink that follows
                    // therefore plays while the frame is still sliding.
                    tweens->ScaleTo(from, platform::Vec3(kAnnounceScale), 0.2f * speed)
                        .SetEase(platform::Ease::OutBack)
                        .SetUpdate(true)
                        .OnComplete([this, tweens, speed] {
                            if (!image_Bag_Add) return;
                            tweens->ScaleTo(image_Bag_Add->transform(), platform::Vec3(0.0f), 0.18f * speed)
                                .SetUpdate(true)
                                .OnComplete([this, tweens, speed] {
                                    if (!button_Bag) return;
                                    platform::Transform& bag = button_Bag->transform();
                                    tweens->ScaleTo(bag, platform::Vec3(kBagButtonNudge), 0.03f * speed)
                                        .SetUpdate(true)
                                        .OnComplete([this, tweens, speed] {
                                            if (button_Bag)
                                                tweens
                                                    ->ScaleTo(button_Bag->transform(), platform::Vec3(1.0f),
                                                              0.1f * speed)
                                                    .SetUpdate(true);
                                        });
                                });
                        });
                });
        }
        // The tween callbacks never read the queues, so the entry can go while its pop-up is still
        // playing. Both queues are popped together to keep names and qualities paired.
        addListName.pop_front();
        addQui.pop_front();
        co_await platform::WaitSeconds(kAnnounceGap);
    }
    animing = false;
}

// Dresses the pop-up for the front entry without removing it. Both queues must hold something:
// front() on an empty container is undefined.
void GamePanel::ShowHead() {
    const int quality = addQui.front();
    if (image_Bag_Add)
        if (GameManager* game = GameManager::_instance) image_Bag_Add->sprite = game->GetBack(quality);
    if (image_Bag_Add_Bg) image_Bag_Add_Bg->sprite = "Bag/" + addListName.front();
}

}  // namespace kaltor
