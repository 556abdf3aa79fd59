/*
 * Offers the current chest's coins, either as a free claim or for a video. OnEnter picks the offer
 * and tells ChestManager that the screen is up, and OnExit tells it that the screen is gone.
 * Claiming and a watched video both end in OpenCurrent and then Close, while cancelling only
 * closes.
 */
#include "screens/chest_panel.h"

#include "screens/screen_helpers.h"

#include <string>

#include "core/language_key.h"
#include "core/language_manager.h"
#include "core/number2string_utils.h"
#include "core/sound_manager.h"
#include "core/ui_manager.h"
#include "loot/chest_manager.h"
#include "platform/scene/game_object.h"
#include "platform/ui/focus_scope.h"
#include "progress/set_info.h"
#include "services/ad_manager.h"
#include "services/upload_tool.h"

namespace kaltor {

namespace {

using screens::Click;

void Show(const platform::Ref<platform::Button>& button, bool shown) {
    if (button) button->gameObject().SetActive(shown);
}

// The scope names its first button by its path below the screen's root.
std::string PathBelow(const platform::Transform& root, const platform::Transform& node) {
    // Climbs from the node and puts each parent's name in front: a button B inside A below the
    // root gives "A/B". The root's own name is left out, so the root itself gives an empty path.
    std::string path;
    for (const platform::Transform* t = &node; t && t != &root; t = t->parent())
        path = path.empty() ? t->gameObject().name() : t->gameObject().name() + "/" + path;
    return path;
}

}  // namespace

void ChestPanel::Start() {
    Subscribe();
}

void ChestPanel::Subscribe() {
    // Both Start and OnEnter come through here, in either order; without the flag each click would
    // run its handler twice.
    if (subscribed_) return;
    subscribed_ = true;
    if (button_Video) subscriptions_.push_back(button_Video->onClick.AddScoped([this] { ShowVideo(); }));
    if (button_Canel) subscriptions_.push_back(button_Canel->onClick.AddScoped([this] { Canle(); }));
    if (button_Canel2) subscriptions_.push_back(button_Canel2->onClick.AddScoped([this] { Canle(); }));
    if (button_Clam) subscriptions_.push_back(button_Clam->onClick.AddScoped([this] { ClamBox(); }));
    if (AdManager* ads = AdManager::_instance)
        subscriptions_.push_back(ads->SubscribeRewardFor(
            {VideoAdEnum::BOSS_Box}, [this] { return gameObject().activeInHierarchy(); },
            [this](VideoAdEnum) { OnVideoWatched(); }));
    if (text_Title) text_Title->text = LanguageManager::GetTextByKey(LanguageKey::游戏界面_29);
}

void ChestPanel::OnDestroy() {
    // The handlers capture this, so their connections must not outlive the panel.
    subscriptions_.clear();
}

void ChestPanel::OnEnter() {
    // The hero may walk into a chest in the very frame the screen is made, before its Start.
    Subscribe();
    BasePanel::OnEnter();
    ChestManager* chests = ChestManager::Instance();
    const bool boss = chests && chests->isboss;
    // Sent on each entry, also for a free chest. Its _c counterpart goes out only from
    // OnVideoWatched, so a free claim sends none.
    UploadTool::UploadEvent(boss ? UploadType::video_boss_box_s : UploadType::video_enemy_box_s, 0);
    const LanguageKey message = boss ? LanguageKey::游戏界面_30 : LanguageKey::游戏界面_32;
    // Our text layout breaks lines on '\n' alone; a '\r' would be drawn as a missing glyph.
    if (text_Msg)
        text_Msg->text = LanguageManager::GetTextByKey(message) + "\n\n" +
                         LanguageManager::GetTextByKey(LanguageKey::游戏界面_31);
    const bool free = SetInfo::FreeDropBox();
    // Cleared as soon as the offer is shown, not when it is claimed, so cancelling uses it up too.
    // The local copy keeps the answer for the rest of this call.
    if (free) SetInfo::FreeDropBox.Set(false);
    Show(button_Clam, free);
    Show(button_Video, !free);
    Show(button_Canel2, !free);
    // Sets the video button's state at once, so that it is right before the focus is placed below.
    Update();
    const int coins = chests && chests->current ? chests->current->dropCoin : 0;
    if (text_Coin) text_Coin->text = Number2StringUtils::FormatCurrency(coins, 1);
    if (platform::FocusScope* scope = focusScope()) {
        // Focus must start on the one of the two buttons that was just made visible.
        const platform::Ref<platform::Button>& first = free ? button_Clam : button_Video;
        if (first) {
            scope->defaultFocus = PathBelow(transform(), first->transform());
            scope->SetFocused(first.get());
        }
    }
    if (chests) chests->ScreenOpened();
}

// A video that has not loaded cannot be asked for; one may load while the screen is up.
void ChestPanel::Update() {
    if (!button_Video) return;
    const AdManager* ads = AdManager::_instance;
    // With no ad manager this is false too, so the button is disabled.
    const bool loaded = ads && ads->rewardAdLoaded;
    if (button_Video->interactable != loaded) button_Video->interactable = loaded;
}

void ChestPanel::OnExit() {
    BasePanel::OnExit();
    if (ChestManager* chests = ChestManager::Instance()) chests->ScreenClosed();
}

void ChestPanel::ClamBox() {
    Click();
    if (ChestManager* chests = ChestManager::Instance()) chests->OpenCurrent();
    Close();
}

void ChestPanel::ShowVideo() {
    Click();
    // This only asks for the video. The chest stays shut and the screen stays up until
    // OnVideoWatched runs.
    if (AdManager* ads = AdManager::_instance) ads->ShowRewardVideo(VideoAdEnum::BOSS_Box);
}

void ChestPanel::OnVideoWatched() {
    ChestManager* chests = ChestManager::Instance();
    const bool boss = chests && chests->isboss;
    UploadTool::UploadEvent(boss ? UploadType::video_boss_box_c : UploadType::video_enemy_box_c, 0);
    if (chests) chests->OpenCurrent();
    Close();
}

void ChestPanel::Canle() {
    Click();
    Close();
}

void ChestPanel::Close() {
    UIManager& ui = UIManager::Instance();
    // PopPanel is not told which panel to remove, so without this check a late call would take
    // away whatever lies on top.
    if (ui.TopPanel() == this) ui.PopPanel();
}

}  // namespace kaltor
