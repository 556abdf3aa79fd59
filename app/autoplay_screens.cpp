#include "autoplay_screens.h"

#include "core/time_manager.h"
#include "core/ui_manager.h"
#include "enemies/enemy_manager.h"
#include "game/sponsored_break_overlay.h"
#include "loot/chest_manager.h"
#include "loot/chest_manager_box.h"
#include "progress/box_rules.h"
#include "progress/roulette_rules.h"
#include "progress/set_info.h"
#include "progress/talent_rules.h"
#include "screens/box_panel.h"
#include "screens/gift_panel.h"
#include "services/ad_manager.h"
#include "story/dialog_box.h"
#include "story/npc_roster_state.h"
#include "story/task_chain.h"
#include "story/task_tool.h"
#include "tools/autoplay/errands.h"

#include "platform/scene/game_object.h"
#include "platform/services/sponsored_break_service.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_system.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace kaltor::app {

namespace {

constexpr const char* kBreakClosePath = "SponsoredBreak/button_Close";
constexpr const char* kChestClaimPath = "ChestPanel/Window/button_Clam";
constexpr const char* kChestVideoPath = "ChestPanel/Window/button_Video";
constexpr const char* kChestCancelPath = "ChestPanel/Window/button_Canel";
constexpr const char* kShopButtonPath = "GamePanel/button_Shop";
constexpr const char* kShopFreeCoinsPath = "ShopPanel/Window/button_Coin2000_Ad";
constexpr const char* kShopBuyCoinsPath = "ShopPanel/Window/button_Coin100000";
constexpr const char* kShopClosePath = "ShopPanel/Window/button_Close";
constexpr const char* kTalentDrawPath = "RandomPanel/Window/button_Start";
constexpr const char* kTalentResultPath = "RandomPanel/showPanel/Box/button_Show";
constexpr const char* kTalentClosePath = "RandomPanel/Window/button_Close";
constexpr const char* kRouletteSpinPath = "GiftPanel/Window/button_Start";
constexpr const char* kRouletteFreePath = "GiftPanel/Window/button_Free";
constexpr const char* kRouletteResultPath = "GiftPanel/showPanel/Box/button_CloseShowPanel";
constexpr const char* kRouletteClosePath = "GiftPanel/Window/button_Close";
constexpr const char* kBoxResultPath = "BoxPanel/showPanel/button_CloseShowPanel";
constexpr const char* kBoxClosePath = "BoxPanel/Window/button_Close";

const char* BoxButtonPath(const BoxChoice& choice) {
    const bool key = choice.pay == BoxPay::Key;
    switch (choice.kind) {
        case BoxKind::Small:
            return key ? "BoxPanel/Window/RowMin/button_BoxMin_Key" : "BoxPanel/Window/RowMin/button_BoxMin";
        case BoxKind::Middle:
            return key ? "BoxPanel/Window/RowPlus/button_BoxPlus_Key"
                       : "BoxPanel/Window/RowPlus/button_BoxPlus";
        case BoxKind::Big:
            break;
    }
    return "BoxPanel/Window/RowProMax/button_BoxProMax";
}

constexpr const char* kTaskClaimPath = "GamePanel/TaskBar/button_Clam";
constexpr int64_t kBuyCoinsGems = 100;  // the price of the shop's smaller coin offer

bool FreeCoinsOffered() {
    const AdManager* ads = AdManager::_instance;
    return ads && ads->rewardAdLoaded && TimeManager::FreeCoin() &&
           SetInfo::FreeCoinCount() < TimeManager::kFreeCoinsPerDay;
}

bool WantsBoughtCoins() {
    const int64_t missing = CoinsToNextDoor();
    return missing > 0 && SetInfo::Gem_Count() >= kBuyCoinsGems;
}

}  // namespace

int64_t CoinsToNextDoor() {
    EnemyManager* enemies = EnemyManager::Instance();
    if (!enemies) return 0;
    int64_t fewest = std::numeric_limits<int64_t>::max();
    for (const RoomData& room : enemies->unlockMsg)
        if (!room.isunlocked()) fewest = std::min<int64_t>(fewest, int64_t{room.need} - room.curry);
    if (fewest == std::numeric_limits<int64_t>::max()) return 0;
    return std::max<int64_t>(0, fewest - SetInfo::Coin_Count());
}

bool AutoplayScreens::VideoWelcome() const {
    return breaks_ && (!videoAt_ || now_ - *videoAt_ >= kVideoGapSeconds);
}

void AutoplayScreens::BeforeFrame(double now) {
    now_ = now;
    if (!ui_) return;
    if (wait_ > 0) {
        --wait_;
        return;
    }
    if (breaks_ && breaks_->IsBreakRunning()) {
        AnswerBreak();
        return;
    }
    // A scene that holds its line waits for a tap of its own (the camera shows something meanwhile).
    if (NpcSceneWaitingForTap()) {
        TapNpcScene();
        wait_ = kReadLineFrames;
        return;
    }
    if (DialogIsShowing()) {
        if (AdvanceDialogLine()) ++tally_.dialogLines;
        wait_ = kReadLineFrames;
        return;
    }
    const std::vector<UIPanelType> open = UIManager::Instance().OpenPanels();
    if (open.empty()) return;
    switch (open.back()) {
        case UIPanelType::ChestPanel:
            AnswerChest();
            break;
        case UIPanelType::ShopPanel:
            AnswerShop();
            break;
        case UIPanelType::RandomPanel:
            AnswerTalents();
            break;
        case UIPanelType::GiftPanel:
            AnswerRoulette();
            break;
        case UIPanelType::BoxPanel:
            AnswerBoxes();
            break;
        case UIPanelType::GamePanel:
            MaybeOpenShop(now);
            break;
        // Skill levels are bought by the player's spending; any other screen a character opened is
        // left the way a player leaves one he has no use for.
        default:
            LeaveScreen(open.back());
            break;
    }
}

bool AutoplayScreens::Click(const char* path) {
    platform::GameObject* node = ui_->FindNode(path);
    if (!node || !node->activeInHierarchy()) return false;
    if (const auto* widget = node->GetComponent<platform::Selectable>(); widget && !widget->interactable)
        return false;
    if (!ui_->ClickNode(path).reached()) return false;
    wait_ = kClickPaceFrames;
    return true;
}

// The break pays at its reward moment and then waits to be closed; closing it earlier would skip the
// reward, so the player sits it out.
void AutoplayScreens::AnswerBreak() {
    if (breaks_->BreakRewarded()) Click(kBreakClosePath);
}

void AutoplayScreens::AnswerChest() {
    if (Click(kChestClaimPath)) {
        ++tally_.chestsOpened;
        return;
    }
    if (VideoWelcome() && Click(kChestVideoPath)) {
        videoAt_ = now_;
        ++tally_.chestVideos;
        ++tally_.chestsOpened;
        return;
    }
    // No video to be had: the chest stays where it lies, still on its clock. A pooled chest comes back
    // elsewhere, so the object and its place together tell one chest from the next.
    const ChestManager* chests = ChestManager::Instance();
    const DropBox* box = chests ? chests->current.get() : nullptr;
    const platform::ObjectRef chest = box ? platform::ObjectRef(&box->gameObject()) : platform::ObjectRef{};
    const platform::Vec3 at = box ? box->transform().position() : platform::Vec3(0.0f);
    if (!Click(kChestCancelPath)) return;
    if (chest == lastLeftChest_ && at == lastLeftAt_) return;
    lastLeftChest_ = chest;
    lastLeftAt_ = at;
    ++tally_.chestsLeft;
}

void AutoplayScreens::AnswerShop() {
    if (VideoWelcome() && FreeCoinsOffered() && Click(kShopFreeCoinsPath)) {
        videoAt_ = now_;
        ++tally_.freeCoinVideos;
        return;
    }
    if (WantsBoughtCoins() && Click(kShopBuyCoinsPath)) {
        ++tally_.coinsBought;
        return;
    }
    Click(kShopClosePath);
}

// Draws while the stones cover it, taking each result in; the hop in between needs no answer.
void AutoplayScreens::AnswerTalents() {
    if (Click(kTalentResultPath)) return;
    if (TalentDrawAffordable() && Click(kTalentDrawPath)) {
        ++tally_.talentsDrawn;
        return;
    }
    if (!TalentDrawAffordable()) Click(kTalentClosePath);
}

// Free spins are always taken; a paid one while it costs a tenth of the coins or less (the price
// doubles with every spin of the day), or while the task asks for a spin. The wheel needs no answer
// while it turns.
void AutoplayScreens::AnswerRoulette() {
    if (Click(kRouletteResultPath)) return;
    if (VideoWelcome() && GiftPanel::FreeRollReady() && Click(kRouletteFreePath)) {
        videoAt_ = now_;
        ++tally_.spins;
        return;
    }
    const bool cheap = RouletteRules::NextPrice() * 10 <= SetInfo::Coin_Count();
    if (RouletteRollAffordable() && (cheap || autoplay::TaskAsksFor(TaskType::开启转盘)) &&
        Click(kRouletteSpinPath)) {
        ++tally_.spins;
        return;
    }
    Click(kRouletteClosePath);  // hidden while the wheel turns: then the player waits
}

// Keys open boxes whenever there are some (they buy nothing else); gems go on a box only while the
// task chain asks for one, since the items wait in the bag and gems buy coins for the doors.
void AutoplayScreens::AnswerBoxes() {
    if (Click(kBoxResultPath)) return;
    const auto* panel = dynamic_cast<const BoxPanel*>(UIManager::Instance().PanelOf(UIPanelType::BoxPanel));
    const std::optional<BoxChoice> choice = panel ? BoxWorthOpening(panel->table()) : std::nullopt;
    if (choice && (choice->pay == BoxPay::Key || autoplay::TaskAsksFor(TaskType::开启宝箱)) &&
        Click(BoxButtonPath(*choice))) {
        ++tally_.boxesOpened;
        return;
    }
    Click(kBoxClosePath);
}

void AutoplayScreens::LeaveScreen(UIPanelType type) {
    const std::string close = std::string(NameOf(type)) + "/Window/button_Close";
    if (Click(close.c_str())) return;
    // Its close button is elsewhere or missing: popped, as its back key would.
    UIManager::Instance().PopPanel();
    wait_ = kClickPaceFrames;
}

void AutoplayScreens::MaybeOpenShop(double now) {
    if (!UIManager::Instance().OpenDialogs().empty()) return;
    // A finished task is claimed from the task bar at once: its reward and the next task wait there.
    if (const TaskChain* tasks = ActiveTaskChain(); tasks && tasks->Claimable() && Click(kTaskClaimPath)) {
        ++tally_.tasksClaimed;
        return;
    }
    if (now < nextShopVisit_) return;
    nextShopVisit_ = now + kShopVisitSeconds;
    if ((VideoWelcome() && FreeCoinsOffered()) || WantsBoughtCoins()) Click(kShopButtonPath);
}

}  // namespace kaltor::app
