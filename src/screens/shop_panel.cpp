/*
 * Trades gems for coins or experience and pays free helpings of both for rewarded videos.
 * Subscribe ties the buttons to their handlers once; the gem handlers check, charge and pay in one
 * call through BuyCoins or BuyExp. A free button works in two steps: its handler spends the use,
 * restarts the countdown and asks for a video, and the payment comes later through OnReward. Each
 * free offer has one countdown routine, whose stored id lets a new one replace the old. The purse
 * and the day's counts live in SetInfo and TimeManager, so OnEnter rewrites the labels from there.
 */
#include "screens/shop_panel.h"

#include "screens/screen_helpers.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "core/game_manager.h"
#include "core/number2string_utils.h"
#include "core/sound_manager.h"
#include "core/time_manager.h"
#include "core/ui_manager.h"
#include "platform/engine.h"
#include "platform/resources/resource_registry.h"
#include "platform/scene/game_object.h"
#include "platform/ui/rect_transform.h"
#include "progress/save_keys.h"
#include "progress/set_info.h"
#include "services/ad_manager.h"
#include "services/upload_tool.h"

namespace kaltor {

namespace {

using screens::Click;
using screens::Enable;
using screens::VideoLoaded;
using screens::Write;

// Icons flown for a free, a small and a big reward; the amount credited is worked out separately
// from these.
constexpr int kFreeIcons = 5;
constexpr int kSmallIcons = 10;
constexpr int kBigIcons = 20;

// Counts down rather than up: with five a day and two taken it gives "3/5".
std::string LeftToday(int takenToday, int perDay) {
    return std::to_string(perDay - takenToday) + "/" + std::to_string(perDay);
}

// "mm:ss" of what is left of the wait.
std::string Remaining(int seconds) {
    // Both fields are padded to two digits: 60 seconds gives "01:00" and 9 gives "00:09".
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", seconds / 60, seconds % 60);
    return text;
}

// Whole seconds since the clock stored at `key` was last reset; a clock never taken has waited long
// enough.
int SecondsSince(std::string_view key, int wait) {
    const std::optional<platform::DateTime> taken = TimeManager::ReadMoment(key);
    if (!taken) return wait;
    return TimeManager::GetOfflineTimeToInt(taken->ToBinary());
}

}  // namespace

// Level 0 pays 600 and level 3 pays 6000. The floor of 200 matters only for a negative level: -1
// would otherwise give -1200.
int ShopPanel::FreeCoinsAt(int playerLevel) {
    return std::max(200, 1800 * playerLevel + 600);
}

void ShopPanel::Start() {
    Subscribe();
}

// Called from both Start and OnEnter, so the handlers are in place whichever runs first; the flag
// keeps the second call from binding every button twice, which would charge twice for one press.
void ShopPanel::Subscribe() {
    if (subscribed_) return;
    subscribed_ = true;
    // Unset buttons are skipped, and the kept connection ties each handler to this panel's
    // lifetime.
    auto bind = [this](const platform::Ref<platform::Button>& button, void (ShopPanel::*action)()) {
        if (button)
            subscriptions_.push_back(button->onClick.AddScoped([this, action] { (this->*action)(); }));
    };
    bind(button_Close, &ShopPanel::ClosePanel);
    bind(button_Coin2000_Ad, &ShopPanel::PlayAd);
    bind(button_Coin100000, &ShopPanel::BuyCoin_0);
    bind(button_Coin1000000, &ShopPanel::BuyCoin_1);
    bind(button_Exp1_Ad, &ShopPanel::ExpButton_Free);
    bind(button_Exp5, &ShopPanel::ExpButton_5);
    bind(button_Exp10, &ShopPanel::ExpButton_10);
    // One subscription serves both free offers; OnReward tells them apart by the reason it is
    // handed.
    if (AdManager* ads = AdManager::_instance)
        subscriptions_.push_back(ads->SubscribeRewardFor(
            {VideoAdEnum::FREE_Coin, VideoAdEnum::FREE_Exp},
            [this] { return gameObject().activeInHierarchy(); },
            [this](VideoAdEnum reason) { OnReward(reason); }));
    subscriptions_.push_back(SetInfo::OnCoinChanged.AddScoped(
        [this](int readBack, int) { Write(text_Coin, Number2StringUtils::FormatCurrency(readBack, 1)); }));
    subscriptions_.push_back(SetInfo::OnGemChanged.AddScoped(
        [this](int readBack, int) { Write(text_Gem, Number2StringUtils::FormatCurrency(readBack, 1)); }));
    if (auto* resources = engine().system<platform::ResourceRegistry>())
        rewardClip_ = resources->LoadClip(getSomthing);
}

// The handlers capture this panel, so their connections must go before it does.
void ShopPanel::OnDestroy() {
    subscriptions_.clear();
}

// CancelShrink has to come before the base entry, so that no exit left from the last closing can
// run after it. The labels and buttons are brought up to date on every entry, since the purse, the
// clocks and the loaded video may have changed meanwhile.
void ShopPanel::OnEnter() {
    Subscribe();
    growth_.CancelShrink();
    BasePanel::OnEnter();
    WriteCounters();
    RetestFreeButtons();
    growth_.GrowIn(*this);
    WriteFreeCounts();
    // A countdown from an earlier visit may still be running; without the stop two routines would
    // write the same label.
    if (coinTimer_) StopRoutine(coinTimer_);
    if (expTimer_) StopRoutine(expTimer_);
    coinTimer_ = StartRoutine(ShowCoinTimer(0.1f));
    expTimer_ = StartRoutine(ShowExpTimer(0.1f));
}

void ShopPanel::OnExit() {
    // No touches while it shrinks; the rest of the exit waits for the shrink.
    if (auto* group = canvasGroup()) group->blocksRaycasts = false;
    growth_.ShrinkAway(*this, [this] { BasePanel::OnExit(); });
}

// Pops only while this panel is on top, so a late or repeated press cannot close another panel.
void ShopPanel::ClosePanel() {
    Click();
    UIManager& ui = UIManager::Instance();
    if (ui.TopPanel() == this) ui.PopPanel();
}

// The change events report only later changes, so the amounts held on entry are written here.
void ShopPanel::WriteCounters() {
    Write(text_Coin, Number2StringUtils::FormatCurrency(SetInfo::Coin_Count(), 1));
    Write(text_Gem, Number2StringUtils::FormatCurrency(SetInfo::Gem_Count(), 1));
}

void ShopPanel::WriteFreeCounts() {
    Write(text_FreeCoin, LeftToday(SetInfo::FreeCoinCount(), TimeManager::kFreeCoinsPerDay));
    Write(text_FreeExp, LeftToday(SetInfo::FreeExpCount(), TimeManager::kFreeExpPerDay));
}

// A reading of the moment: a button turns on only if its offer is due and a video is loaded right
// now.
void ShopPanel::RetestFreeButtons() {
    Enable(button_Coin2000_Ad, TimeManager::FreeCoin() && VideoLoaded());
    Enable(button_Exp1_Ad, TimeManager::FreeExp() && VideoLoaded());
}

// The button goes off first, so a second press cannot spend another use while the video is being
// asked for. The old countdown is replaced after the clock is reset, and nothing is paid here.
void ShopPanel::PlayAd() {
    Click();
    Enable(button_Coin2000_Ad, false);
    // The day's use is spent when the video is asked for, whether or not it ends up paying.
    TimeManager::ResetFreeCoin();
    if (coinTimer_) StopRoutine(coinTimer_);
    coinTimer_ = StartRoutine(ShowCoinTimer(1.0f));
    if (AdManager* ads = AdManager::_instance) ads->ShowRewardVideo(VideoAdEnum::FREE_Coin);
}

// The experience twin of PlayAd: use spent, countdown restarted, button off, then the video.
void ShopPanel::ExpButton_Free() {
    Click();
    TimeManager::ResetFreeExp();
    if (expTimer_) StopRoutine(expTimer_);
    expTimer_ = StartRoutine(ShowExpTimer(1.0f));
    Enable(button_Exp1_Ad, false);
    if (AdManager* ads = AdManager::_instance) ads->ShowRewardVideo(VideoAdEnum::FREE_Exp);
}

// Pays for a watched video. The day's use was already spent on the press, so this only rewrites
// the counts, credits the reward and tests the button again; other reasons are ignored.
void ShopPanel::OnReward(VideoAdEnum reason) {
    if (reason == VideoAdEnum::FREE_Coin) {
        WriteFreeCounts();
        SetInfo::AddCoins(FreeCoinsAt(SetInfo::PlayerLevel()));
        FlyFrom(button_Coin2000_Ad, RewardIcon::coin, kFreeIcons);
        RewardSound();
        Enable(button_Coin2000_Ad, TimeManager::FreeCoin() && VideoLoaded());
        UploadTool::UploadEvent(UploadType::video_shop_coin_c, 0);
    } else if (reason == VideoAdEnum::FREE_Exp) {
        WriteFreeCounts();
        // The share is of GetMaxExp(0) and the fraction is dropped: a need of 1010 at 0.03 gives
        // 30.
        if (GameManager* game = GameManager::_instance)
            game->AddExp(static_cast<int>(static_cast<float>(game->GetMaxExp(0)) * kFreeExpShare));
        Enable(button_Exp1_Ad, TimeManager::FreeExp() && VideoLoaded());
        FlyFrom(button_Exp1_Ad, RewardIcon::exp, kFreeIcons);
        RewardSound();
        UploadTool::UploadEvent(UploadType::video_shop_exp_c, 0);
    }
}

// The reward sound plays only if the purchase went through; with too few gems just the click is
// heard.
void ShopPanel::BuyCoin_0() {
    Click();
    if (BuyCoins(kSmallCoinPrice, kSmallCoinGain, button_Coin100000, kSmallIcons)) RewardSound();
}

void ShopPanel::BuyCoin_1() {
    Click();
    if (BuyCoins(kBigCoinPrice, kBigCoinGain, button_Coin1000000, kBigIcons)) RewardSound();
}

void ShopPanel::ExpButton_5() {
    Click();
    BuyExp(kSmallExpPrice, kSmallExpShare, button_Exp5, kSmallIcons);
}

void ShopPanel::ExpButton_10() {
    Click();
    BuyExp(kBigExpPrice, kBigExpShare, button_Exp10, kBigIcons);
}

// Holding exactly the price is enough. The check precedes both changes, so a refusal leaves gems
// and coins untouched.
bool ShopPanel::BuyCoins(int price, int gain, const platform::Ref<platform::Button>& from, int icons) {
    if (SetInfo::Gem_Count() < price) return false;
    SetInfo::AddGems(-price);
    SetInfo::AddCoins(gain);
    FlyFrom(from, RewardIcon::coin, icons);
    return true;
}

// The game manager is checked along with the gems, before the charge, so gems are not taken when
// there is nobody to add the experience. A need of 1000 at a share of 0.2 gives 200.
bool ShopPanel::BuyExp(int price, float share, const platform::Ref<platform::Button>& from, int icons) {
    GameManager* game = GameManager::_instance;
    if (!game || SetInfo::Gem_Count() < price) return false;
    SetInfo::AddGems(-price);
    game->AddExp(static_cast<int>(static_cast<float>(game->GetMaxExp(0)) * share));
    FlyFrom(from, RewardIcon::exp, icons);
    return true;
}

// Only the show of a reward: callers credit the amount themselves, so a missing animation or
// button costs the player nothing.
void ShopPanel::FlyFrom(const platform::Ref<platform::Button>& from, RewardIcon kind, int icons) {
    if (!dropAnim || !from) return;
    auto* button = from->gameObject().GetComponent<platform::RectTransform>();
    auto* anim = dropAnim->gameObject().GetComponent<platform::RectTransform>();
    if (!button || !anim) return;
    // Moved before the icons are added, so that they start from the button just pressed.
    MoveCentreTo(*anim, CanvasCentre(*button) + platform::Vec2(0.0f, kDropAnimLift));
    if (kind == RewardIcon::coin)
        dropAnim->AddCoin(icons);
    else if (kind == RewardIcon::gem)
        dropAnim->AddGem(icons);
    else
        dropAnim->AddExp(icons);
}

void ShopPanel::RewardSound() {
    SoundManager* sound = SoundManager::Instance();
    if (sound && rewardClip_) sound->PlaySound(rewardClip_);
}

// Blanks the label, waits firstDelay, then counts down in real seconds. It ends by itself when the
// offer is due or the day's uses are gone, leaving the label blank.
platform::Routine ShopPanel::ShowCoinTimer(float firstDelay) {
    Write(text_TimerCoin, "");
    co_await platform::WaitRealSeconds(firstDelay);
    // With five a day the second test holds from the fifth use on, when waiting out the minute
    // would bring nothing.
    if (TimeManager::FreeCoin() || SetInfo::FreeCoinCount() > TimeManager::kFreeCoinsPerDay - 1) co_return;
    while (true) {
        const int waited = SecondsSince(save_keys::kLastFreeCoin, kFreeWaitSeconds);
        if (waited >= kFreeWaitSeconds) {
            // The wait being over is not enough: FreeCoin and the loaded video are asked again
            // before the button turns on.
            Enable(button_Coin2000_Ad, TimeManager::FreeCoin() && VideoLoaded());
            Write(text_TimerCoin, "");
            co_return;
        }
        // After 45 of the 60 seconds this shows "00:15".
        Write(text_TimerCoin, Remaining(kFreeWaitSeconds - waited));
        co_await platform::WaitRealSeconds(1.0f);
    }
}

// Same course as ShowCoinTimer, with the experience offer's own clock, count, label and button.
platform::Routine ShopPanel::ShowExpTimer(float firstDelay) {
    Write(text_TimerExp, "");
    co_await platform::WaitRealSeconds(firstDelay);
    if (TimeManager::FreeExp() || SetInfo::FreeExpCount() > TimeManager::kFreeExpPerDay - 1) co_return;
    while (true) {
        const int waited = SecondsSince(save_keys::kLastFreeExp, kFreeWaitSeconds);
        if (waited >= kFreeWaitSeconds) {
            Enable(button_Exp1_Ad, TimeManager::FreeExp() && VideoLoaded());
            Write(text_TimerExp, "");
            co_return;
        }
        Write(text_TimerExp, Remaining(kFreeWaitSeconds - waited));
        co_await platform::WaitRealSeconds(1.0f);
    }
}

}  // namespace kaltor
