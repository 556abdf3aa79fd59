/*
 * Carries an unattended run from the consent dialog into play and reports how it went. BeforeFrame
 * is the per-frame step: it samples the coins, then acts on the boot's stage, clicking the agree
 * button during consent and adding the player component once play starts. While that component
 * exists, screens_ gets the frame too, answers the panels and keeps its own tally. Fill only
 * reads, joining that tally with the player's counters into one JSON text, and AutoplaySummary
 * adds the timing fields to a state it is given.
 */
#include "autoplay_driver.h"

#include "console/state_json.h"
#include "core/ui_manager.h"
#include "game/game_root.h"
#include "progress/set_info.h"
#include "story/task_chain.h"
#include "story/task_tool.h"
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

// The id of the task the chain stands at, -1 before it shows one.
int TaskReached() {
    const TaskChain* tasks = ActiveTaskChain();
    return tasks && tasks->task() ? tasks->task()->taskID : -1;
}

}  // namespace

AutoplayDriver::AutoplayDriver(platform::Engine& engine, platform::UiSystem* ui,
                               platform::SponsoredBreakService* breaks)
    : engine_(engine), ui_(ui), screens_(ui, breaks) {}

void AutoplayDriver::BeforeFrame(const kaltor::GameRoot* root) {
    const int64_t coins = SetInfo::Coin_Count();
    // The first sample is taken as it is: lowestCoins_ starts at 0, and a plain minimum against
    // that could never rise above 0.
    if (!sawCoins_ || coins < lowestCoins_) lowestCoins_ = coins;
    sawCoins_ = true;
    if (!root) return;
    if (root->stage() == kaltor::GameRoot::Stage::Consent && root->privacy()) AgreeToConsent();
    // added_ stays true even if player_ later reads null, so a second player is never created.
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
    // An attempt sets the wait to 30, the next 30 calls only count it down, and the one after that
    // clicks again.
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

// With no player, its fields fall back to 0, empty lists and the intent "starting", so the set of
// keys stays the same.
void AutoplayDriver::Fill(GameState& state) const {
    const kaltor::autoplay::AutoPlayer* p = player_.get();
    const kaltor::autoplay::BrainTally tally = p ? p->brain().tally() : kaltor::autoplay::BrainTally{};
    const std::set<int> none;
    const ScreenTally& screens = screens_.tally();
    std::string json = "{";
    // Values go in as raw JSON text, so a string must bring its own quotes, as intent does. A lone
    // "{" has length 1, which is how the first field goes without a comma.
    auto add = [&json](std::string_view name, const auto& value) {
        json += fmt::format("{}\"{}\":{}", json.size() > 1 ? "," : "", name, value);
    };
    add("intent", fmt::format("\"{}\"", p ? kaltor::autoplay::NameOf(p->decision().intent) : "starting"));
    add("upgrades", p ? p->upgradesBought() : 0);
    add("sidesteps", p ? p->sidesteps() : 0);
    add("lowestCoins", sawCoins_ ? lowestCoins_ : 0);
    add("newestRoom", SetInfo::NewRoomID());
    add("deaths", tally.deaths);
    add("retreats", tally.retreats);
    add("fightsLeft", tally.fightsLeft);
    add("avoidedRooms", fmt::format("[{}]", fmt::join(p ? p->brain().avoidedRooms() : none, ",")));
    add("tooStrongRooms", fmt::format("[{}]", fmt::join(p ? p->brain().tooStrongRooms() : none, ",")));
    add("chestsOpened", screens.chestsOpened);
    add("chestVideos", screens.chestVideos);
    add("chestsLeft", screens.chestsLeft);
    add("freeCoinVideos", screens.freeCoinVideos);
    add("coinsBought", screens.coinsBought);
    add("dialogLines", screens.dialogLines);
    add("talentsDrawn", screens.talentsDrawn);
    add("skillsBought", p ? p->skillsBought() : 0);
    add("spins", screens.spins);
    add("boxesOpened", screens.boxesOpened);
    add("tasksClaimed", screens.tasksClaimed);
    add("taskReached", TaskReached());
    state.extra["autoplay"] = json + "}";
}

std::string AutoplaySummary(GameState state, double wallSeconds) {
    state.extra["wall"] = fmt::format("{:.3f}", wallSeconds);
    // A wall time of 0 gives 0.0 instead of a division by zero; 120 game seconds in 8 wall seconds
    // give 15.0.
    state.extra["speed"] = fmt::format("{:.1f}", wallSeconds > 0 ? state.time / wallSeconds : 0.0);
    return StateValue(state).ToJson();
}

}  // namespace kaltor::app
