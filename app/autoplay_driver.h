#pragma once
// `--autoplay`: takes a game from wherever its profile left it to play. On a first run it agrees to
// the consent dialog by clicking the dialog's agree button through the UI (as the console's
// `click` does); once the boot reaches play it adds the built-in player (src/tools/autoplay/) to the
// scene. It also keeps what the run's summary reports beyond `state`: the lowest coin count seen
// and what the player is doing.

#include <cstdint>
#include <string>

#include "autoplay_screens.h"
#include "console/game_state.h"
#include "platform/scene/handle.h"

namespace platform {
class Engine;
class SponsoredBreakService;
class UiSystem;
}  // namespace platform

namespace kaltor {
class GameRoot;
namespace autoplay {
class AutoPlayer;
}
}  // namespace kaltor

namespace kaltor::app {

inline constexpr const char* kConsentAgreePath = "PrivacyPanel/button_Clam";

class AutoplayDriver {
public:
    // `breaks` is the desktop's video stand-in; null when the run has none.
    AutoplayDriver(platform::Engine& engine, platform::UiSystem* ui, platform::SponsoredBreakService* breaks);

    // Before each frame of the run.
    void BeforeFrame(const kaltor::GameRoot* root);
    // Adds the "autoplay" field to a state: {intent, upgrades, sidesteps, lowestCoins, newestRoom,
    // deaths, retreats, fightsLeft, avoidedRooms, tooStrongRooms, chestsOpened,
    // chestVideos, chestsLeft, freeCoinVideos, coinsBought}.
    void Fill(GameState& state) const;
    // The built-in player has joined the game.
    bool playing() const;

private:
    void AgreeToConsent();

    platform::Engine& engine_;
    platform::UiSystem* ui_;
    platform::Ref<kaltor::autoplay::AutoPlayer> player_;
    bool added_ = false;
    int64_t lowestCoins_ = 0;
    bool sawCoins_ = false;
    int consentWait_ = 0;  // frames until the agree button is tried again
    AutoplayScreens screens_;
    bool consentFailureReported_ = false;
};

// The summary line of an autoplay run: the state's fields plus `wall` (wall seconds) and `speed`
// (game seconds per wall second).
std::string AutoplaySummary(GameState state, double wallSeconds);

}  // namespace kaltor::app
