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
constexpr std::string_view kChestClaimPath = "ChestPanel/Window/button_Clam";
constexpr std::string_view kChestCancelPath = "ChestPanel/Window/button_Canel";

}  // namespace

AutoplayDriver::AutoplayDriver(platform::Engine& engine, platform::UiSystem* ui) : engine_(engine), ui_(ui) {}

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
    if (playing()) AnswerChestScreen();
}

// A chest the hero walked into stops play under its screen. The first one is free and is taken;
// a later one asks for a video, which this player does not sit through yet: it leaves the chest.
void AutoplayDriver::AnswerChestScreen() {
    const std::vector<UIPanelType> open = UIManager::Instance().OpenPanels();
    if (open.empty() || open.back() != UIPanelType::ChestPanel || !ui_) {
        chestWait_ = kConsentRetryFrames;  // let a screen that just came up grow in first
        return;
    }
    if (chestWait_ > 0) {
        --chestWait_;
        return;
    }
    chestWait_ = kConsentRetryFrames;
    platform::GameObject* claim = ui_->FindNode(kChestClaimPath);
    if (claim && claim->activeInHierarchy() && ui_->ClickNode(kChestClaimPath).reached()) {
        ++chestsOpened_;
        return;
    }
    if (ui_->ClickNode(kChestCancelPath).reached()) ++chestsLeft_;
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
        R"("retreats":{},"fightsLeft":{},"avoidedRooms":[{}],"tooStrongRooms":[{}],"chestsOpened":{},"chestsLeft":{}}})",
        intent, p ? p->upgradesBought() : 0, p ? p->sidesteps() : 0, sawCoins_ ? lowestCoins_ : 0,
        SetInfo::NewRoomID(), tally.deaths, tally.retreats, tally.fightsLeft, fmt::join(avoided, ","),
        fmt::join(tooStrong, ","), chestsOpened_, chestsLeft_);
}

std::string AutoplaySummary(GameState state, double wallSeconds) {
    state.extra["wall"] = fmt::format("{:.3f}", wallSeconds);
    state.extra["speed"] = fmt::format("{:.1f}", wallSeconds > 0 ? state.time / wallSeconds : 0.0);
    return StateValue(state).ToJson();
}

}  // namespace kaltor::app
