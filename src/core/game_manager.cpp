/*
 * Drives the game status, mirrors the saved level and experience, and reaches the hero, camera and
 * screens through `hooks`. Other methods only write `mStatus`; HandleStatus, run from Start and
 * Update, compares it with `lastStatus` and does the work of entering the new status once. On a
 * death GameEnd sets `relife`, HandleStatus opens the revive screen or times the way home, and
 * ReLife returns to `playing`.
 */
#include "core/game_manager.h"

#include "core/ui_manager.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/input/input_system.h"
#include "platform/log.h"
#include "platform/numbers/saturating.h"
#include "platform/render/render_world.h"
#include "platform/scene/game_object.h"
#include "platform/services/services_system.h"
#include "progress/set_info.h"

namespace kaltor {

void GameManager::Awake() {
    _instance = this;
    // Loaded here and not only at start: experience granted before the first frame must add to
    // the saved progress, not to an empty mirror that would then overwrite it.
    LoadLevelFromStore();
}

void GameManager::OnDestroy() {
    // The callback holds `this`, so it must not outlive the object.
    videoComplete_.Disconnect();
    // Another manager may have taken the pointer over in its own Awake; that one is left in place.
    if (_instance == this) _instance = nullptr;
}

void GameManager::Start() {
    HandleStatus();
    if (hooks.cameraToIdle) hooks.cameraToIdle();
    if (fogColor_Play)
        if (auto* render = engine().system<platform::RenderWorld>())
            render->settings().fogColor = *fogColor_Play;
    // AddExp reads the store too, but not while the hero is dead.
    LoadLevelFromStore();
    // Completes a level-up that was pending when the game was left, and tells the screens.
    AddExp(0);
    if (hooks.subscribeRewardVideoComplete)
        videoComplete_ =
            hooks.subscribeRewardVideoComplete([this](int reason) { OnRewardVideoComplete(reason); });
}

void GameManager::Update() {
    HandleStatus();
    auto* input = engine().system<platform::InputSystem>();
    // The bottom panel is the main screen, which the back key never closes.
    if (input && input->BackPressed() && UIManager::Instance().StackCount() > 1)
        UIManager::Instance().PopPanel();
    // The request waits until play is running. `loading` is set before the call, so the page can
    // change the status itself. The flag stays set here: it has to be cleared before play resumes,
    // or the page opens again.
    if (guidcompose_ && mStatus == GameStatus::playing && hooks.showComposeGuide) {
        mStatus = GameStatus::loading;
        hooks.showComposeGuide();
    }
    if (isGM && input && input->GetKeyDown("I")) AddExp(kDeveloperExp);
}

void GameManager::HandleStatus() {
    // A status that changes and changes back between two calls goes unnoticed.
    if (mStatus == lastStatus) return;
    switch (mStatus) {
        case GameStatus::relife:
            if (hooks.pushRevivePanel) {
                hooks.pushRevivePanel();
            } else {
                // Without the screen a fallen hero would lie there for good.
                CancelInvoke("ReLifeAtHome");
                homeReturnAt_ = time().timeExact() + kReviveCountdown;
                // ReLife does not cancel this timer, so the status is checked when it fires: a
                // hero revived in the meantime is not sent home. A new death replaces the pending
                // call and starts the full countdown again.
                Invoke("ReLifeAtHome", kReviveCountdown, [this] {
                    if (mStatus == GameStatus::relife) ReLife(false);
                });
            }
            break;
        case GameStatus::playing:
            if (hooks.cameraToPlay) hooks.cameraToPlay();
            break;
        case GameStatus::loading:
            break;
    }
    lastStatus = mStatus;
}

void GameManager::LoadLevelFromStore() {
    const int saved = SetInfo::PlayerLevel();
    // A saved 150,000 is played as 100,000 and a saved -5 as 0. Only the mirror changes here, not
    // the store.
    PlayerLevel = std::clamp(saved, 0, kHighestLevel);
    if (PlayerLevel != saved && !absurdLevelTold_) {
        // Read anew at every gain of experience: said once, and the next level-up saves the level
        // played at.
        absurdLevelTold_ = true;
        platform::LogWarning(
            "the saved hero level {} cannot have been reached in play (the levels "
            "go from 1 to {}); the hero plays at level {}; the store may have been "
            "edited or damaged",
            platform::SaturatingAdd(saved, 1), kHighestLevel + 1, PlayerLevel + 1);
    }
    Experience = SetInfo::Experience();
}

// ---------------------------------------------------------------------------------------------------
// Status

void GameManager::Loading(bool loading) {
    mStatus = loading ? GameStatus::loading : GameStatus::playing;
}

void GameManager::GameEnd() {
    Upload("death_gq_", mRoomID);
    // Saved levels count from 0 and reported ones from 1; the saturating sum keeps a damaged value
    // at the int maximum from overflowing.
    Upload("death_lv_", platform::SaturatingAdd(SetInfo::PlayerLevel(), 1));
    if (hooks.activeJoystick) hooks.activeJoystick(false);
    mStatus = GameStatus::relife;
}

void GameManager::ReLife(bool current) {
    // No return home is pending from here on, whichever way the hero was revived.
    homeReturnAt_.reset();
    platform::GameObject* hero = player.get();
    if (current) {
        // A revive on the spot leaves the hero's position alone; only the rotation is reset, as it
        // is at home.
        if (hooks.heroInvincible) hooks.heroInvincible();
    } else if (hero) {
        hero->transform().SetPosition(kHomePosition);
    }
    if (hero) hero->transform().SetRotation(platform::kIdentityRotation);
    if (hooks.heroInit) hooks.heroInit();
    // Set before the event is raised, so a listener that asks IsPlaying gets true.
    mStatus = GameStatus::playing;
    if (hooks.activeJoystick) hooks.activeJoystick(true);
    OnStatusChanged.Raise(mStatus);
}

void GameManager::StartGame() {
    if (platform::GameObject* hero = player.get()) {
        hero->transform().SetPosition(platform::Vec3(0.0f));
        hero->SetActive(true);
    }
}

void GameManager::OnRewardVideoComplete(int /*reason*/) {
    Upload("video_gq_s_", mRoomID);
    Upload("video_lv_s_", platform::SaturatingAdd(SetInfo::PlayerLevel(), 1));
    Upload("video_unlock_gq_", SetInfo::NewRoomID());
}

void GameManager::Upload(std::string_view event, int number) const {
    if (hooks.uploadEvent) hooks.uploadEvent(event, number);
}

// ---------------------------------------------------------------------------------------------------
// Device, rooms, guides

void GameManager::VibratorOnce() {
    if (!SetInfo::GameVibration()) return;
    // A service that was not found is looked up again at the next call, while the warning is given
    // once.
    if (!vibrator_) {
        auto* services = engine().system<platform::ServicesSystem>();
        vibrator_ = services ? services->services().vibration.get() : nullptr;
        if (!vibrator_) {
            platform::LogOnce(platform::LogLevel::Warning, "GameManager.VibratorOnce",
                              "this device has no vibration service; hits will not vibrate");
            return;
        }
    }
    vibrator_->Vibrate(kVibrationMilliseconds);
}

std::string GameManager::GetBack(int qu) const {
    // With 5 frames set, qualities 0 to 4 have one. The quality is part of the log key, so each
    // bad value is reported once.
    if (qu < 0 || static_cast<size_t>(qu) >= iconBks.size()) {
        platform::LogOnce(platform::LogLevel::Warning, "GameManager.GetBack." + std::to_string(qu),
                          fmt::format("no item frame for quality {} ({} frames are set); the item is shown "
                                      "without one",
                                      qu, iconBks.size()));
        return {};
    }
    return iconBks[static_cast<size_t>(qu)];
}

void GameManager::SetCurrentRoom(int id) {
    mRoomID = id;
    // Offered at each call with 0, even when the hero was already home.
    if (id == 0 && hooks.showHomeCoinOffer) hooks.showHomeCoinOffer();
}

void GameManager::SetNeedGuide_Skill(bool need) {
    // A refused request leaves the flag as it was; it does not clear it.
    if (!need || SetInfo::CanGuideSkill()) guidskill_ = need;
}

void GameManager::SetNeedGuide_Compose(bool need) {
    // Update acts on this flag in the next frame that finds the game playing.
    if (!need || SetInfo::CanGuideCompose()) guidcompose_ = need;
}

}  // namespace kaltor
