/*
 * Shows short messages one after another on a single rising line, and flies coin icons towards a
 * point in the scene. The static calls pass to the live instance and do nothing when there is
 * none. Messages go through a queue that one endless routine, Display, empties by waiting for each
 * Rise to finish; coins skip the queue and each get a routine of their own. Movement uses unscaled
 * time, so a slowed or stopped game clock does not hold it.
 */
#include "screens/skill_msg_ui.h"

#include "loot/coin_ui_drop.h"
#include "platform/log.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/time/time.h"
#include "ui/bars/overlay_placement.h"

namespace kaltor {

void SkillMsgUI::ShowSkill(std::string_view msg) {
    if (_instance) _instance->Show(msg);
}

void SkillMsgUI::ShowCoin(platform::Transform& anchor) {
    if (_instance) _instance->FlyCoin(anchor);
}

void SkillMsgUI::Awake() {
    _instance = this;
}

void SkillMsgUI::Start() {
    if (platform::RectTransform* line = item_trans.get()) line->gameObject().SetActive(false);
    StartRoutine(Display());
}

// Cleared only if it still points here, so a newer instance that has taken over stays reachable.
void SkillMsgUI::OnDestroy() {
    if (_instance == this) _instance = nullptr;
}

void SkillMsgUI::Show(std::string_view msg) {
    // In front of the screens opened since the last message, so a refusal is never hidden by the
    // very screen that refused.
    transform().SetAsLastSibling();
    // Queued rather than shown at once, so a message never cuts off the one on screen.
    msgs_.emplace_back(msg);
}

platform::Routine SkillMsgUI::Display() {
    for (;;) {
        co_await platform::WaitRealSeconds(kIdlePoll);
        while (msgs_.empty()) co_await platform::WaitRealSeconds(kIdlePoll);
        while (!msgs_.empty()) {
            std::string msg = std::move(msgs_.front());
            // Taken off before the rise, so that Rise, on ending, sees only the messages still to
            // come.
            msgs_.pop_front();
            co_await Rise(std::move(msg));
        }
    }
}

// Runs one message from start to end; Display must not start a second before it returns, as both
// would move the same line.
platform::Routine SkillMsgUI::Rise(std::string msg) {
    platform::RectTransform* line = item_trans.get();
    if (!line) {
        platform::LogError("the message line has no moving node; \"{}\" is not shown", msg);
        co_return;
    }
    showing_ = true;
    current_ = std::move(msg);
    line->gameObject().SetActive(true);
    if (platform::Text* text = item_text.get()) text->text = current_;
    for (float elapsed = 0;;) {
        const float t = platform::Clamp01(elapsed / kShowSeconds);
        // The nodes are fetched anew each frame, since they can be destroyed between frames.
        if ((line = item_trans.get())) line->anchoredPosition.y = platform::Lerp(kRiseFrom, kRiseTo, t);
        if (platform::Image* back = item.get()) back->color = platform::Lerp(itemA, itemB, t);
        if (platform::Text* text = item_text.get()) text->color = platform::Lerp(textA, textB, t);
        // Tested after drawing, so the end position and colours are shown before the loop stops.
        if (t >= 1) break;
        co_await platform::NextFrame();
        elapsed += time().unscaledDeltaTime();
    }
    showing_ = false;
    current_.clear();
    // The line stays on while another message waits, which avoids a blink between the two.
    if (msgs_.empty())
        if ((line = item_trans.get())) line->gameObject().SetActive(false);
}

void SkillMsgUI::FlyCoin(platform::Transform& anchor) {
    platform::GameObject* icon = scene().Instantiate(coinTemplate, &transform());
    if (!icon) return;  // the scene has reported the missing template
    auto* rect = icon->GetComponent<platform::RectTransform>();
    if (!rect) rect = &icon->AddComponent<platform::RectTransform>();
    if (platform::RectTransform* start = startRect.get()) MoveCentreTo(*rect, CanvasCentre(*start));
    // Icon and target go in as handles, because either may disappear during the flight.
    StartRoutine(CoinFlight(platform::Ref<platform::RectTransform>(rect), anchor.gameObject().ref()));
}

platform::Routine SkillMsgUI::CoinFlight(platform::Ref<platform::RectTransform> icon,
                                         platform::ObjectRef anchor) {
    for (float elapsed = 0; elapsed < kCoinSeconds;) {
        co_await platform::NextFrame();
        const float dt = time().unscaledDeltaTime();
        elapsed += dt;
        platform::RectTransform* rect = icon.get();
        if (!rect) co_return;
        // The point is followed while the coin moves: the camera keeps turning with the hero.
        if (platform::GameObject* target = anchor.get())
            if (auto to = CanvasPointOf(*rect, target->transform().position())) {
                const platform::Vec2 at = CanvasCentre(*rect);
                // The time left before this frame. Covering dt/left of the remaining way lands the
                // coin on time even if the target moves: 0.1 of 0.4 seconds covers a quarter, the
                // next 0.1 a third, and the last step all of it.
                const float left = kCoinSeconds - (elapsed - dt);
                MoveCentreTo(*rect, at + (*to - at) * platform::Clamp01(dt / left));
            }
        // The shrink follows total time, so it goes on even when the target is gone and the coin
        // stands still.
        const float scale = platform::Lerp(1.0f, kCoinEndScale, platform::Clamp01(elapsed / kCoinSeconds));
        rect->transform().SetLocalScale({scale, scale, scale});
    }
    if (platform::RectTransform* rect = icon.get()) scene().Destroy(rect->gameObject());
}

}  // namespace kaltor
