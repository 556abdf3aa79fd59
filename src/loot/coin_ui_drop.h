#pragma once
// The little shower of coin, gem or experience icons a reward screen plays: the icons pop up around
// the animator's node, settle to its height, then fly into their counter, each with the coin sound.
// It is only the picture of a reward: the screen adds the real amount itself. Everything runs in
// real time, so a paused game does not hold the icons.
//
// Where an icon pops up is drawn from the animator's own numbers, not the game's: the icons of
// every pickup the hero collects must not shift what the monsters and drops draw next.
//
// The counters belong to the main screen. A screen sets the targets it knows; a target left empty
// is asked of `hooks.counter`, and without one the icons settle and vanish where they are.

#include <functional>
#include <string>

#include "platform/random/random_source.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "platform/ui/rect_transform.h"

namespace kaltor {

enum class RewardIcon { coin, gem, exp };

struct CoinUIDropHooks {
    // The counter an icon of that kind flies into; empty or none: the icons do not fly.
    std::function<platform::Ref<platform::RectTransform>(RewardIcon)> counter;
};

// One flying icon.
class CoinAnim : public platform::Component {
public:
    static constexpr float kDefaultSpeed = 6.0f;
    static constexpr float kSettleRate = 2.0f;    // the settling's progress per real second
    static constexpr float kPauseSeconds = 0.1f;  // between settling and flying

    platform::Ref<platform::RectTransform> target;
    float speed = kDefaultSpeed;

    // Settles to canvas height `y`, pauses, flies into `target`, plays the coin sound and goes.
    void Shot(platform::Ref<platform::RectTransform> target, float y);

private:
    platform::Routine Flight(float y);
};

class CoinUIDrop : public platform::Component {
public:
    static inline CoinUIDropHooks hooks;
    static constexpr float kGapSeconds = 0.05f;  // real seconds between two icons

    platform::Ref<platform::RectTransform> coinTarget;
    platform::Ref<platform::RectTransform> gemTarget;
    platform::Ref<platform::RectTransform> expTarget;
    std::string coinIcon = "Drop/Icon_Coin";
    std::string gemIcon = "Drop/Icon_Gem";
    std::string expIcon = "Drop/Icon_Exp";

    // n icons of each kind, one every 0.05 s of real time.
    void AddCoin(int n);
    void AddGem(int n);
    void AddExp(int n);

protected:
    // A screen shown again starts without the icons an interrupted shower left behind.
    void OnEnable() override;

private:
    platform::Routine Shower(RewardIcon kind, int n);
    platform::Ref<platform::RectTransform> TargetOf(RewardIcon kind) const;
    const std::string& TemplateOf(RewardIcon kind) const;

    static constexpr int kSpreadSeed = 0x1C0;
    platform::RandomSource spread_{kSpreadSeed};
};

// Canvas units of a node's centre, and moving a node so its centre is there (its parents unscaled).
platform::Vec2 CanvasCentre(const platform::RectTransform& node);
void MoveCentreTo(platform::RectTransform& node, platform::Vec2 canvasPoint);

}  // namespace kaltor
