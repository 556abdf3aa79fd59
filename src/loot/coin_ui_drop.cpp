/*
 * Plays reward icons as coroutines. Shower creates the icons one by one under the animator and
 * hands each to its own CoinAnim, whose Flight then moves it and destroys it at the end. The
 * shower does not wait for a flight, so several icons are in the air together. Both work on canvas
 * centres, which lets icon, animator and counter be compared wherever they are anchored.
 */
#include "loot/coin_ui_drop.h"

#include <vector>

#include "core/sound_manager.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/time/time.h"

namespace kaltor {

namespace {

// Where a new icon pops up around the animator: x in [min, max), y in [min, max), whole units.
struct Spread {
    int xMin, xMax, yMin, yMax;
};
constexpr Spread kCoinSpread{-30, 30, 10, 50};
constexpr Spread kOtherSpread{-50, 50, 20, 50};

}  // namespace

platform::Vec2 CanvasCentre(const platform::RectTransform& node) {
    return node.Rect().center();
}

void MoveCentreTo(platform::RectTransform& node, platform::Vec2 canvasPoint) {
    // Shifting by the difference leaves anchors and pivot alone: a centre at (10, 20) sent to (15,
    // 50) adds (5, 30).
    node.anchoredPosition += canvasPoint - CanvasCentre(node);
}

void CoinAnim::Shot(platform::Ref<platform::RectTransform> to, float y) {
    target = to;
    StartRoutine(Flight(y));
}

platform::Routine CoinAnim::Flight(float y) {
    platform::RectTransform* self = gameObject().GetComponent<platform::RectTransform>();
    if (!self) self = &gameObject().AddComponent<platform::RectTransform>();
    const platform::Ref<platform::RectTransform> me(self);

    // Each frame covers the fraction t of the height still left, so the icon eases in. With frames
    // of 0.1 s, t is 0.2, 0.4, 0.6 and so on, leaving 0.8, 0.48, then 0.192 of the way. Once t
    // reaches 1 the step lands on y itself, after about half a second; x stays put.
    for (float t = 0;;) {
        t += kSettleRate * time().unscaledDeltaTime();
        const platform::Vec2 at = CanvasCentre(*me);
        MoveCentreTo(*me, at + (platform::Vec2(at.x, y) - at) * platform::Clamp01(t));
        if (t >= 1) break;
        co_await platform::NextFrame();
    }
    co_await platform::WaitRealSeconds(kPauseSeconds);
    if (target) {
        // The start is fixed but the target's centre is read every frame, so the icon still
        // arrives at a counter that moves.
        const platform::Vec2 start = CanvasCentre(*me);
        for (float t = 0;;) {
            t += time().unscaledDeltaTime() * speed;
            // The counter can go away during the wait for a frame, so it is tested again before it
            // is read.
            if (!target) break;
            MoveCentreTo(*me, start + (CanvasCentre(*target) - start) * platform::Clamp01(t));
            if (t >= 1) break;
            co_await platform::NextFrame();
        }
    }
    if (SoundManager* sound = SoundManager::Instance()) sound->AddCoin();
    scene().Destroy(gameObject());
}

void CoinUIDrop::OnEnable() {
    // References are gathered first, so that destroying icons cannot disturb the child list being
    // walked.
    std::vector<platform::ObjectRef> leftovers;
    for (platform::Transform* child : transform().children()) leftovers.push_back(child->gameObject().ref());
    for (const platform::ObjectRef& ref : leftovers)
        if (platform::GameObject* child = ref.get()) scene().Destroy(*child);
}

void CoinUIDrop::AddCoin(int n) {
    StartRoutine(Shower(RewardIcon::coin, n));
}

void CoinUIDrop::AddGem(int n) {
    StartRoutine(Shower(RewardIcon::gem, n));
}

void CoinUIDrop::AddExp(int n) {
    StartRoutine(Shower(RewardIcon::exp, n));
}

platform::Ref<platform::RectTransform> CoinUIDrop::TargetOf(RewardIcon kind) const {
    const platform::Ref<platform::RectTransform>& set = kind == RewardIcon::coin  ? coinTarget
                                                        : kind == RewardIcon::gem ? gemTarget
                                                                                  : expTarget;
    if (set || !hooks.counter) return set;
    return hooks.counter(kind);
}

const std::string& CoinUIDrop::TemplateOf(RewardIcon kind) const {
    return kind == RewardIcon::coin ? coinIcon : kind == RewardIcon::gem ? gemIcon : expIcon;
}

platform::Routine CoinUIDrop::Shower(RewardIcon kind, int n) {
    const Spread spread = kind == RewardIcon::coin ? kCoinSpread : kOtherSpread;
    for (int i = 0; i < n; ++i) {
        // The gap comes before every icon but the first: 5 icons take 0.2 s to appear.
        if (i > 0) co_await platform::WaitRealSeconds(kGapSeconds);
        platform::GameObject* icon = scene().Instantiate(TemplateOf(kind), &transform());
        if (!icon) co_return;  // the scene has reported the missing template
        auto* rect = icon->GetComponent<platform::RectTransform>();
        if (!rect) rect = &icon->AddComponent<platform::RectTransform>();
        const auto* own = gameObject().GetComponent<platform::RectTransform>();
        const platform::Vec2 origin = own ? CanvasCentre(*own) : CanvasCentre(*rect);
        platform::Vec2 offset(0.0f);
        offset.x = static_cast<float>(spread_.Range(spread.xMin, spread.xMax));
        offset.y = static_cast<float>(spread_.Range(spread.yMin, spread.yMax));
        MoveCentreTo(*rect, origin + offset);
        CoinAnim* anim = icon->GetComponent<CoinAnim>();
        if (!anim) anim = &icon->AddComponent<CoinAnim>();
        // The height passed is the animator's, not the icon's, so the random y offset is what the
        // settling takes back.
        anim->Shot(TargetOf(kind), origin.y);
    }
}

}  // namespace kaltor
