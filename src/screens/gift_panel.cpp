/*
 * Runs the roulette screen from button press to prize. A coin press, or the reward that follows a
 * video, yields a finished roll, which Begin stores in pending_. SpinToNextStop then sends the
 * wheel to one stop after another, and each stop comes back through RoleEnd, which either repaints
 * a better quality and spins on or opens the result view. While pending_ is set the screen counts
 * as spinning and starts no other roll. Closing the result view brings the buttons back.
 */
#include "screens/gift_panel.h"

#include "screens/screen_helpers.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "core/language_key.h"
#include "core/language_manager.h"
#include "core/number2string_utils.h"
#include "core/sound_manager.h"
#include "core/time_manager.h"
#include "core/ui_manager.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/random/random_system.h"
#include "platform/resources/resource_registry.h"
#include "platform/scene/game_object.h"
#include "platform/scene/routine.h"
#include "progress/equipment_manager.h"
#include "progress/save_keys.h"
#include "progress/screen_events.h"
#include "progress/set_info.h"
#include "screens/skill_msg_ui.h"
#include "services/ad_manager.h"
#include "ui/bars/life_bar.h"

namespace kaltor {

namespace {

using screens::Click;
using screens::Enable;
using screens::VideoLoaded;
using screens::Write;

template <class T>
void Show(const platform::Ref<T>& part, bool shown) {
    // Compares the object's own flag, not its parents', and skips SetActive when nothing would
    // change.
    if (part && part->gameObject().activeSelf() != shown) part->gameObject().SetActive(shown);
}

// "mm:ss" of what is left of the wait.
std::string Remaining(int seconds) {
    // 75 gives "01:15". ShowTimer passes at least 1, because it stops once the wait is over.
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", seconds / 60, seconds % 60);
    return text;
}

// Whole seconds since the free roll was last taken; a clock never taken has waited long enough.
int SecondsSinceFreeRoll(int wait) {
    const std::optional<platform::DateTime> taken = TimeManager::ReadMoment(save_keys::kLastFreeRoll);
    // Returning the wait itself makes the caller's "waited long enough" test pass at once.
    if (!taken) return wait;
    return TimeManager::GetOfflineTimeToInt(taken->ToBinary());
}

std::string ItemName(int id) {
    const Equipment* item = EquipmentManager::GetEquipmentDataByID(id);
    // An id with no equipment data is shown as its number, so the text still names something.
    return item ? TextForColumn(item->name, SetInfo::language) : std::to_string(id);
}

// Puts the value in place of the first '&' of the translated text: "Got &!" with "Sword" becomes
// "Got Sword!". A text without the mark gets the value added after a space.
std::string WithValue(LanguageKey key, const std::string& value) {
    std::string text = LanguageManager::GetTextByKey(key);
    const std::size_t at = text.find('&');
    return at == std::string::npos ? text + " " + value : text.replace(at, 1, value);
}

}  // namespace

bool GiftPanel::RollAffordable() {
    return RouletteRollAffordable();
}

bool GiftPanel::FreeRollReady() {
    return TimeManager::FreeRoll() && VideoLoaded() && EquipmentManager::CanAddItem();
}

void GiftPanel::Start() {
    Subscribe();
}

// Called from both Start and OnEnter, so the screen is wired whichever runs first; the flag keeps
// the second call from connecting every button twice.
void GiftPanel::Subscribe() {
    if (subscribed_) return;
    subscribed_ = true;
    if (auto* resources = engine().system<platform::ResourceRegistry>()) {
        if (std::optional<std::string> text = resources->LoadText(std::string(kRouletteTablePath))) {
            // Problems found in the table are logged one by one and do not stop the screen from
            // being set up.
            for (const std::string& problem : RouletteRules::Load(*text).problems)
                platform::LogError("{}", problem);
        } else {
            platform::LogError(
                "content/{}.json cannot be read; the roulette spins its built-in table. Put the "
                "file back",
                kRouletteTablePath);
        }
    }
    // Ties a button to a method and keeps the connection in subscriptions_, so clearing that list
    // cuts them all. A button that is not set is skipped.
    auto bind = [this](const platform::Ref<platform::Button>& button, void (GiftPanel::*action)()) {
        if (button)
            subscriptions_.push_back(button->onClick.AddScoped([this, action] { (this->*action)(); }));
    };
    bind(button_Close, &GiftPanel::ClosePanel);
    bind(button_Start, &GiftPanel::StartRoll);
    bind(button_Free, &GiftPanel::FreeRoll);
    bind(button_CloseShowPanel, &GiftPanel::CLoseShowPanel);
    // A plain callback, not a connection in the list, which is why OnDestroy has to empty it
    // separately.
    if (luckyRoll) luckyRoll->onStopped = [this](int sector) { RoleEnd(sector); };
    if (AdManager* ads = AdManager::_instance)
        subscriptions_.push_back(ads->SubscribeRewardFor(
            {VideoAdEnum::FREE_Roll}, [this] { return gameObject().activeInHierarchy(); },
            [this](VideoAdEnum reason) { OnReward(reason); }));
    subscriptions_.push_back(SetInfo::OnCoinChanged.AddScoped(
        [this](int readBack, int) { Write(text_Coin, Number2StringUtils::FormatCurrency(readBack, 1)); }));
    // The price texts read "c300": the c is drawn as the coin.
    for (const platform::Ref<platform::Text>& label : {text_Price, text_Shop})
        if (label) label->letterSprites = LootIconSprites();
    PaintSectors();
    Show(showPanel, false);
}

// The callbacks hold a bare pointer to this panel, so they are cut before it goes away.
void GiftPanel::OnDestroy() {
    if (luckyRoll) luckyRoll->onStopped = nullptr;
    subscriptions_.clear();
}

void GiftPanel::OnEnter() {
    // Comes first because the painting and the price below depend on the table it loads.
    Subscribe();
    // A shrink left over from the last close would end by running BasePanel::OnExit on the screen
    // now being opened.
    growth_.CancelShrink();
    BasePanel::OnEnter();
    quality_ = 0;
    PaintSectors();
    Show(showPanel, false);
    ShowButtons(true);
    // Must precede WritePrice and RetestStart, which both work from price_.
    price_ = RouletteRules::NextPrice();
    WritePrice();
    RetestStart();
    RetestFree();
    WriteCoins();
    WriteFreeLeft();
    growth_.GrowIn(*this);
    // Only one timer routine may run, or two would write the same text.
    if (timer_) StopRoutine(timer_);
    timer_ = StartRoutine(ShowTimer(0.1f));
}

void GiftPanel::OnResume() {
    BasePanel::OnResume();
    // The coin total may have changed while another screen was on top.
    RetestStart();
}

void GiftPanel::OnExit() {
    // A roll still being shown is paid and in the bag already: the player is told what it gave, and
    // the screen forgets it so nothing shows it again.
    if (luckyRoll) luckyRoll->Halt();
    if (pending_) {
        SkillMsgUI::ShowSkill(WithValue(LanguageKey::转盘_4, ItemName(pending_->itemId)));
        pending_.reset();
    }
    // The screen stays visible while it shrinks but takes no more clicks. The base exit waits
    // until the shrinking is done.
    if (auto* group = canvasGroup()) group->blocksRaycasts = false;
    growth_.ShrinkAway(*this, [this] { BasePanel::OnExit(); });
}

void GiftPanel::ClosePanel() {
    Click();
    UIManager& ui = UIManager::Instance();
    // Pops only when this panel is on top, so a late click cannot close some other screen.
    if (ui.TopPanel() == this) ui.PopPanel();
}

bool GiftPanel::BagHasRoom() {
    if (EquipmentManager::CanAddItem()) return true;
    SkillMsgUI::ShowSkill(LanguageManager::GetTextByKey(LanguageKey::背包空间不足));
    return false;
}

void GiftPanel::StartRoll() {
    Click();
    // The price compared is the one shown on the button.
    if (spinning() || SetInfo::Coin_Count() < price_) return;
    // Room is checked before paying, because the item goes into the bag at purchase and not when
    // the wheel stops.
    if (!BagHasRoom()) return;
    auto* randomSystem = engine().system<platform::RandomSystem>();
    if (!randomSystem) {
        platform::LogError(
            "the roulette needs the engine's random numbers, and the engine has none; nothing "
            "was rolled or paid");
        return;
    }
    RouletteRoll roll = RouletteRules::PaidRoll(price_, randomSystem->source());
    if (roll.refusal != RouletteRefusal::None) return;
    // Read again only after the paid roll has been counted. A roll at 300 leaves the next at 600,
    // and RetestStart then judges the button by that new price.
    price_ = RouletteRules::NextPrice();
    WritePrice();
    RetestStart();
    Begin(std::move(roll));
}

void GiftPanel::FreeRoll() {
    Click();
    if (spinning() || !BagHasRoom()) return;
    // The day's use is spent when the video is asked for, whether or not it ends up paying.
    TimeManager::ResetFreeRoll();
    // Switched off at once so a second press cannot spend another use; ShowTimer tests it again
    // when the wait is over.
    Enable(button_Free, false);
    WriteFreeLeft();
    if (timer_) StopRoutine(timer_);
    timer_ = StartRoutine(ShowTimer(1.0f));
    // Nothing spins yet: the roll begins in OnReward, if the reward arrives.
    if (AdManager* ads = AdManager::_instance) ads->ShowRewardVideo(VideoAdEnum::FREE_Roll);
}

void GiftPanel::OnReward(VideoAdEnum reason) {
    // Begin replaces pending_, so a reward that arrives during a spin is not allowed to start one.
    if (reason != VideoAdEnum::FREE_Roll || spinning()) return;
    auto* randomSystem = engine().system<platform::RandomSystem>();
    if (!randomSystem) {
        platform::LogError(
            "the roulette needs the engine's random numbers, and the engine has none; the free "
            "roll was not given");
        return;
    }
    Begin(RouletteRules::RewardedRoll(randomSystem->source()));
}

// Takes over a finished roll and starts showing it. The wheel is repainted at quality 0 and
// pending_ and stop_ are set before SpinToNextStop reads them. With no wheel, that call runs
// through all stops to the result view, so pending_ can already be empty when OnRollStarted is
// raised.
void GiftPanel::Begin(RouletteRoll roll) {
    quality_ = 0;
    PaintSectors();
    pending_ = std::move(roll);
    stop_ = 0;
    ShowButtons(false);
    SpinToNextStop();
    ScreenEvents::OnRollStarted.Raise();
}

void GiftPanel::SpinToNextStop() {
    if (!pending_ || stop_ >= pending_->stops.size()) return;
    const int sector = pending_->stops[stop_];
    // A wheel that refuses the spin, because it is still turning or the sector is out of range, is
    // treated like a missing one.
    if (!luckyRoll || !luckyRoll->StartTurnWheel(sector)) RoleEnd(sector);  // no wheel: the stop at once
}

// Handles one stop. For the stops upgrade, upgrade, 3 the first two calls raise quality_ to 1 and
// 2 and spin again, and the third shows the item. An upgrade in last place has no further stop to
// go to, so it shows the prize too.
void GiftPanel::RoleEnd(int sector) {
    if (!pending_) return;
    if (sector == RouletteRules::kUpgradeSector && stop_ + 1 < pending_->stops.size()) {
        quality_ = std::min(quality_ + 1, RouletteRules::Table().topQuality);
        PaintSectors();
        ++stop_;
        SpinToNextStop();
        return;
    }
    // The id is copied out because the reset destroys the roll. After the reset spinning() is
    // false, though the buttons stay hidden until the result view closes.
    const int id = pending_->itemId;
    quality_ = pending_->quality;
    pending_.reset();
    Show(showPanel, true);
    if (showPanel) showPanel->transform().SetAsLastSibling();
    if (button_CloseShowPanel) showGrowth_.GrowIn(*button_CloseShowPanel);
    ShowGift(id);
}

// The last digit of the id is the quality: 1043 takes frame 3 and the quality text three keys
// after the first, so those keys must stay consecutive.
void GiftPanel::ShowGift(int id) {
    const std::size_t frame = static_cast<std::size_t>(std::clamp(id % 10, 0, 9));
    if (image_ShowBack && frame < background.size()) image_ShowBack->sprite = background[frame];
    Write(text_ShowName, ItemName(id));
    Write(text_ShowQuality,
          LanguageManager::GetTextByKey(static_cast<int>(LanguageKey::装备品质_0) + id % 10));
    const Equipment* item = EquipmentManager::GetEquipmentDataByID(id);
    if (image_ShowIcon) image_ShowIcon->sprite = item ? "Bag/" + item->icon_Name : "";
}

void GiftPanel::CLoseShowPanel() {
    Click();
    quality_ = 0;
    PaintSectors();
    Show(showPanel, false);
    ShowButtons(true);
    RetestStart();
    // The wait may have run out during the spin or the result view, when ShowTimer leaves the
    // button alone.
    RetestFree();
}

// Draws the five item sectors at quality_ and the upgrade sector one quality higher. It has to be
// called after each change of quality_.
void GiftPanel::PaintSectors() {
    auto frame = [this](int quality) {
        if (background.empty()) return std::string();
        return background[static_cast<std::size_t>(
            std::clamp(quality, 0, static_cast<int>(background.size()) - 1))];
    };
    const RouletteTable& table = RouletteRules::Table();
    for (int i = 0; i < kItemSectors; ++i) {
        if (const platform::Ref<platform::Image>& back = images_Bg[static_cast<std::size_t>(i)])
            back->sprite = frame(quality_);
        const platform::Ref<platform::Image>& icon = images_Icon[static_cast<std::size_t>(i)];
        // The image arrays start at sector 1, so index 0 shows table entry 1. A table too short
        // for a sector leaves its icon as it was.
        const std::size_t sector = static_cast<std::size_t>(i + 1);
        if (!icon || sector >= table.sectors.size()) continue;
        const Equipment* item =
            EquipmentManager::GetEquipmentDataByID(RouletteRules::ItemId(table.sectors[sector], quality_, 0));
        icon->sprite = item ? "Bag/" + item->icon_Name : "";
    }
    // Capped at the top: with a top quality of 4, a wheel at 4 shows 4 again.
    if (images_Up) images_Up->sprite = frame(std::min(quality_ + 1, table.topQuality));
}

void GiftPanel::WritePrice() {
    const std::string text = "c" + Number2StringUtils::FormatCurrency(price_, 1);
    Write(text_Price, text);
    Write(text_Shop, text);
}

void GiftPanel::WriteCoins() {
    Write(text_Coin, Number2StringUtils::FormatCurrency(SetInfo::Coin_Count(), 1));
}

void GiftPanel::WriteFreeLeft() {
    // With ten a day and three used this reads "7/10"; a count above the limit shows 0.
    const int left = std::max(0, TimeManager::kFreeRollsPerDay - SetInfo::FreeRollCount());
    Write(text_FreeLeft, std::to_string(left) + "/" + std::to_string(TimeManager::kFreeRollsPerDay));
}

void GiftPanel::RetestStart() {
    Enable(button_Start, SetInfo::Coin_Count() >= price_);
}

void GiftPanel::RetestFree() {
    // Bag room is left out on purpose of the test, unlike FreeRollReady: with a full bag the
    // button still works and FreeRoll says why it refuses.
    Enable(button_Free, TimeManager::FreeRoll() && VideoLoaded());
}

void GiftPanel::ShowButtons(bool shown) {
    Show(button_Start, shown);
    Show(button_Close, shown);
    Show(button_Free, shown);
}

// Counts down the free roll's wait in real time, once a second. It ends when the roll is due, so
// FreeRoll and OnEnter start a new one each time.
platform::Routine GiftPanel::ShowTimer(float firstDelay) {
    Write(text_Timer, "");
    co_await platform::WaitRealSeconds(firstDelay);
    // No stop of its own for a spent day: the clock carries the limit, and the button stays off.
    if (TimeManager::FreeRoll()) co_return;
    while (true) {
        // Worked out afresh from the saved moment on each pass, so late wake-ups do not add up: 18
        // s after the roll it shows "00:42".
        const int waited = SecondsSinceFreeRoll(kFreeWaitSeconds);
        if (waited >= kFreeWaitSeconds) {
            // During a roll or its result view the button is left alone; CLoseShowPanel tests it
            // later.
            if (!spinning() && !(showPanel && showPanel->gameObject().activeSelf())) RetestFree();
            Write(text_Timer, "");
            co_return;
        }
        Write(text_Timer, Remaining(kFreeWaitSeconds - waited));
        co_await platform::WaitRealSeconds(1.0f);
    }
}

}  // namespace kaltor
