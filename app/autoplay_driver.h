#pragma once
// `--autoplay`: takes a game from wherever its profile left it to play. On a first run it agrees to
// the consent dialog by clicking the dialog's agree button through the UI (as the console's
// `click` does); once the boot reaches play it adds the built-in player (src/tools/autoplay/) to the
// scene. It also keeps what the run's summary reports beyond `state`: the lowest coin count seen
// and what the player is doing.

#include <cstdint>
#include <string>

#include "console/game_state.h"
#include "platform/scene/handle.h"

namespace platform {
class Engine;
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
    AutoplayDriver(platform::Engine& engine, platform::UiSystem* ui);

    // Before each frame of the run.
    void BeforeFrame(const kaltor::GameRoot* root);
    // Adds the "autoplay" field to a state: {intent, upgrades, sidesteps, lowestCoins, newestRoom,
    // deaths, retreats, fightsLeft, avoidedRooms, tooStrongRooms}.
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
    void AnswerChestScreen();
    int chestWait_ = 0;  // frames until the chest screen is answered again
    int chestsOpened_ = 0;
    int chestsLeft_ = 0;
    bool consentFailureReported_ = false;
};

// The summary line of an autoplay run: the state's fields plus `wall` (wall seconds) and `speed`
// (game seconds per wall second).
std::string AutoplaySummary(GameState state, double wallSeconds);

}  // namespace kaltor::app
