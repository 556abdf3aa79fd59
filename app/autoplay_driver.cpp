#include "autoplay_driver.h"

#include "console/state_json.h"
#include "core/ui_manager.h"
#include "game/game_root.h"
#include "progress/set_info.h"
#include "tools/autoplay/auto_player.h"

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/ui/ui_system.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <set>

namespace kaltor::app {

namespace {

// A click takes effect within the frame; the dialog needs a moment to go before another try.
constexpr int kConsentRetryFrames = 30;

}  // namespace

AutoplayDriver::AutoplayDriver(platform::Engine& engine, platform::UiSystem* ui,
                               platform::SponsoredBreakService* breaks)
    : engine_(engine), ui_(ui), screens_(ui, breaks) {}

void AutoplayDriver::BeforeFrame(const kaltor::GameRoot* root) {
    const int64_t coins = SetInfo::Coin_Count();
    if (!sawCoins_ || coins < lowestCoins_) lowestCoins_ = coins;
    sawCoins_ = true;
    if (!root) return;
    if (root->stage() == kaltor::GameRoot::Stage::Consent && root->privacy()) AgreeToConsent();
    if (!added_ && root->stage() == kaltor::GameRoot::Stage::Playing) {
        platform::GameObject& o = engine_.scene().CreateObject("AutoPlayer");
        player_ = &o.AddComponent<kaltor::autoplay::AutoPlayer>();
        added_ = true;
    }
    if (playing()) screens_.BeforeFrame(engine_.time().unscaledTimeExact());
}

bool AutoplayDriver::playing() const {
    return player_.get() != nullptr;
}

void AutoplayDriver::AgreeToConsent() {
    if (consentWait_ > 0) {
        --consentWait_;
        return;
    }
    consentWait_ = kConsentRetryFrames;
    if (!ui_) {
        if (!consentFailureReported_)
            platform::LogError("autoplay cannot agree to the consent dialog: this run has no UI");
        consentFailureReported_ = true;
        return;
    }
    platform::UiClickResult r = ui_->ClickNode(kConsentAgreePath);
    if (!r.reached() && !consentFailureReported_) {
        // Reported once; the dialog may still be growing in, so the click is tried again.
        platform::LogWarning("autoplay could not agree to the consent dialog yet: {}", r.Describe());
        consentFailureReported_ = true;
    }
}

void AutoplayDriver::Fill(GameState& state) const {
    const kaltor::autoplay::AutoPlayer* p = player_.get();
    std::string intent = p ? std::string(kaltor::autoplay::NameOf(p->decision().intent)) : "starting";
    const kaltor::autoplay::BrainTally tally = p ? p->brain().tally() : kaltor::autoplay::BrainTally{};
    const std::set<int> none;
    const std::set<int>& avoided = p ? p->brain().avoidedRooms() : none;
    const std::set<int>& tooStrong = p ? p->brain().tooStrongRooms() : none;
    state.extra["autoplay"] = fmt::format(
        R"({{"intent":"{}","upgrades":{},"sidesteps":{},"lowestCoins":{},"newestRoom":{},"deaths":{},)"
        R"("retreats":{},"fightsLeft":{},"avoidedRooms":[{}],"tooStrongRooms":[{}],"chestsOpened":{},"chestVideos":{},"chestsLeft":{},)"
        R"("freeCoinVideos":{},"coinsBought":{},"dialogLines":{},"talentsDrawn":{},)"
        R"("skillsBought":{}}})",
        intent, p ? p->upgradesBought() : 0, p ? p->sidesteps() : 0, sawCoins_ ? lowestCoins_ : 0,
        SetInfo::NewRoomID(), tally.deaths, tally.retreats, tally.fightsLeft, fmt::join(avoided, ","),
        fmt::join(tooStrong, ","), screens_.tally().chestsOpened, screens_.tally().chestVideos,
        screens_.tally().chestsLeft, screens_.tally().freeCoinVideos, screens_.tally().coinsBought,
        screens_.tally().dialogLines, screens_.tally().talentsDrawn, p ? p->skillsBought() : 0);
}

std::string AutoplaySummary(GameState state, double wallSeconds) {
    state.extra["wall"] = fmt::format("{:.3f}", wallSeconds);
    state.extra["speed"] = fmt::format("{:.1f}", wallSeconds > 0 ? state.time / wallSeconds : 0.0);
    return StateValue(state).ToJson();
}

}  // namespace kaltor::app
