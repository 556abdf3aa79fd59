#pragma once
// A character that earns coins or experience with real time, also while the game is closed, and pays
// it all out when the hero walks into it. It stands hidden (scaled to nothing) until the boss with
// its drop id dies; that kill unlocks it for good, with a short scene: play stops, the camera turns to
// it, it grows in, its panel appears, the camera returns.
//
// A period runs from a saved start (a stored moment under OfflineEarningStart), so the earnings of a
// closed game are there at the next start. Its counted time stops at `maxTimeLength`; a clock set
// back counts none. A payout restarts the period and empties the amount at once, so a second contact
// right after pays nothing.
//
// The trigger volume that meets the hero comes with the character's template.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "loot/coin_ui_drop.h"
#include "story/offline_earning_rules.h"

#include "platform/event.h"
#include "platform/math.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "platform/time/wall_clock.h"

namespace platform {
class RectTransform;
}

namespace kaltor {

class LifeBar;

// The calls a payout makes into the screens above the story. An empty hook is skipped.
struct OfflineEarnerHooks {
    // The reward shower: `icons` icons of `kind` setting off from a canvas point.
    std::function<void(RewardIcon kind, platform::Vec2 canvasPoint, int icons)> playPayout;
};

class NPCOffLineCoin : public platform::Component {
public:
    using OfflieType = kaltor::OfflieType;

    static inline OfflineEarnerHooks hooks;

    static constexpr float kShownScale = 2;
    static constexpr float kGrowSeconds = 1;
    // The camera rests on the character this long before it grows in and after.
    static constexpr float kRevealHoldSeconds = 1;
    static constexpr float kTickSeconds = 1;

    // Set on the scene object.
    OfflieType mtype = OfflieType::coin;
    int bossID = 0;       // drop id of the boss whose death unlocks it
    int unlockLevel = 0;  // an experience character earns by this level's requirement; 0: the hero's
    float namePoint = 0;  // the panel's height above the character
    int maxTimeLength = kDefaultOfflineCapSeconds;
    float earnings_Size = 0;  // per hour; an experience character computes its own when it opens

    platform::Ref<LifeBar> bar;  // its panel, once it is unlocked
    platform::Ref<platform::RectTransform> barTrans;
    platform::Vec3 worldPosition{0.0f};  // the panel's anchor
    platform::Vec2 tempPos{0.0f};        // canvas point the last payout's shower set off from

    // The running period.
    int64_t lastLongTime = 0;  // its start, in the stored 64-bit form
    platform::DateTime lastTime{};
    int timeSpan = 0;        // seconds counted at the last tick, 0 .. maxTimeLength
    int earnings_Curry = 0;  // amount earned at the last tick

    // Each tick and each payout: (seconds counted, amount).
    platform::Event<int, int> OnEarningsChanged;

    // The saved unlock flag.
    bool unlocked() const;
    // Unlocked and counting (after its scene, when it was unlocked in this run).
    bool earning() const { return earning_; }
    bool revealing() const { return revealing_; }

    // Counts the period up to now and tells the listeners.
    void Tick();
    // Pays what is earned when it is more than kLeastOfflinePayout and starts a new period; the
    // amount paid, or 0 when nothing was.
    int Collect();

    void OnTriggerEnter(platform::Collider& other) override;

    // Every character of the scene, in the order they woke.
    static const std::vector<NPCOffLineCoin*>& All() { return all_; }

protected:
    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnMonsterDied(int dropId);
    platform::Routine Reveal();
    // The panel, the hourly rate and the period: what an unlocked character runs on.
    void Open();
    void TakeBar();
    void Begin();
    void StartPeriod(const platform::DateTime& now);
    void PlayPayout();
    std::string UnlockKey() const;
    std::string StartKey() const;

    platform::Connection deaths_;
    platform::Connection panelUpdate_;
    bool earning_ = false;
    bool revealing_ = false;

    static inline std::vector<NPCOffLineCoin*> all_;
};

}  // namespace kaltor
