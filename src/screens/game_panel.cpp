#include "screens/game_panel.h"

#include "screens/screen_helpers.h"

#include <string>

#include "combat/joystick.h"
#include "combat/player_controller.h"
#include "core/game_manager.h"
#include "core/number2string_utils.h"
#include "core/sound_manager.h"
#include "core/ui_manager.h"
#include "data/equipment_ids.h"
#include "loot/coin_ui_drop.h"
#include "platform/scene/game_object.h"
#include "progress/equipment_manager.h"
#include "progress/set_info.h"
#include "progress/skill_message.h"
#include "screens/bag_dot.h"
#include "screens/skill_dot.h"
#include "ui/bars/overlay_placement.h"

namespace kaltor {

namespace {

using screens::Click;

// The item frames by quality (0 white ... 6 black), drawn from their names.
constexpr int kQualityFrameCount = 7;

std::string Counter(int value) {
    return Number2StringUtils::FormatCurrency(value, 1);
}

}  // namespace

void WriteText(const platform::Ref<platform::Text>& label, std::string_view value) {
    if (label && label->text != value) label->text = std::string(value);
}

void GamePanel::Awake() {
    BasePanel::Awake();
    if (platform::FocusScope* scope = focusScope()) scope->modal = false;
    skillmsg = SkillMessage::GetListSkill();
    if (auto* rect = gameObject().GetComponent<platform::RectTransform>()) rect->SetStretch();
}

void GamePanel::Start() {
    ProvideFrames();
    if (GameManager* game = GameManager::_instance)
        subscriptions_.push_back(game->OnExpChanged.AddScoped([this](int value) { UpdateExp(value); }));
    if (button_Bag) subscriptions_.push_back(button_Bag->onClick.AddScoped([this] { OpenBag(); }));
    if (button_Skill) subscriptions_.push_back(button_Skill->onClick.AddScoped([this] { OpenSkillPanel(); }));
    if (button_Set) subscriptions_.push_back(button_Set->onClick.AddScoped([this] { OpenSet(); }));
    if (button_Shop) subscriptions_.push_back(button_Shop->onClick.AddScoped([this] { OpenShop(); }));
    subscriptions_.push_back(SetInfo::OnGemChanged.AddScoped(
        [this](int readBack, int written) { UpdateGemCount(readBack, written); }));
    subscriptions_.push_back(SetInfo::OnCoinChanged.AddScoped(
        [this](int readBack, int written) { UpdateCoinLabel(readBack, written); }));
    subscriptions_.push_back(EquipmentManager::OnItemUpdate.AddScoped(
        [this](const std::string& icon, int quality) { ChanedBagItems(icon, quality); }));
    subscriptions_.push_back(DropItem::OnCredited.AddScoped(
        [this](DropType kind, int id, int /*amount*/) { FlyToCounter(kind, id); }));
    if (image_Bag_Add) {
        image_Bag_Add->transform().SetLocalScale(platform::Vec3(0.0f));
        if (auto* rect = image_Bag_Add->gameObject().GetComponent<platform::RectTransform>())
            announceHomeX_ = rect->anchoredPosition.x;
    }
    addListName.clear();
    addQui.clear();
    // The screen opened a frame ago; what changed since then was told before anyone listened.
    ShowCurrent();

    // The reward icons of every screen fly into these counters.
    const platform::Ref<GamePanel> self(this);
    CoinUIDrop::hooks.counter = [self](RewardIcon kind) -> platform::Ref<platform::RectTransform> {
        const GamePanel* panel = self.get();
        if (!panel) return {};
        return kind == RewardIcon::coin  ? panel->CoinBar
               : kind == RewardIcon::gem ? panel->GemBar
                                         : panel->ExpBar;
    };
}

void GamePanel::OnDestroy() {
    subscriptions_.clear();
    CoinUIDrop::hooks = {};
}

void GamePanel::FlyToCounter(DropType kind, int id) {
    if (!dropAnim || !Shown()) return;
    const bool gem = kind == DropType::other && id == kGemItemId;
    if (kind != DropType::coin && kind != DropType::exp && !gem) return;
    // Pickups are credited where the hero stands, so that is where their icon sets off.
    PlayerController* hero = PlayerController::_instance;
    auto* from = dropAnim->gameObject().GetComponent<platform::RectTransform>();
    if (!hero || !from || !PlaceOverWorldPoint(*from, hero->transform().position())) return;
    if (kind == DropType::coin)
        dropAnim->AddCoin(1);
    else if (gem)
        dropAnim->AddGem(1);
    else
        dropAnim->AddExp(1);
}

void GamePanel::ProvideFrames() {
    // The scene gives the game manager no frame pictures of its own; the bag frames are the
    // generated quality frames, which every screen showing an item shares through it.
    GameManager* game = GameManager::_instance;
    if (!game || !game->iconBks.empty()) return;
    for (int quality = 0; quality < kQualityFrameCount; ++quality)
        game->iconBks.push_back("Bag/frame_" + std::to_string(quality));
}

void GamePanel::ShowCurrent() {
    WriteText(coinText, Counter(SetInfo::Coin_Count()));
    WriteText(gemText, Counter(SetInfo::Gem_Count()));
    ShowExperience(SetInfo::Experience());
    RefreshBagPoint();
    CheckSkill();
}

void GamePanel::OnEnter() {
    push = true;
    WriteText(coinText, Counter(SetInfo::Coin_Count()));
    WriteText(gemText, Counter(SetInfo::Gem_Count()));
    BasePanel::OnEnter();
    UpdateExp(SetInfo::Experience());
    ChanedBagItems("", 0);
    CheckSkill();
    if (joystick && joystick->transform().parent() != &transform())
        joystick->transform().SetParent(&transform(), false);
    if (auto* rect = gameObject().GetComponent<platform::RectTransform>()) rect->SetStretch();
}

bool GamePanel::Shown() const {
    return gameObject().activeInHierarchy() && !covered_;
}

void GamePanel::OnDisable() {
    // The announcement routine ends with the object; the next item starts a new one.
    animing = false;
}

void GamePanel::OnPause() {
    BasePanel::OnPause();
    covered_ = true;
    GameManager* game = GameManager::_instance;
    if (!game || !game->IsPlaying() || pausedPlay_) return;
    pausedPlay_ = true;
    game->Loading(true);
    Joystick::ActiveJoystick(false);
}

void GamePanel::OnResume() {
    BasePanel::OnResume();
    covered_ = false;
    // Coins spent or won under a covering panel show at once, and so do the dots they change.
    ShowCurrent();
    if (!pausedPlay_) return;
    pausedPlay_ = false;
    GameManager* game = GameManager::_instance;
    if (!game || !game->IsAniming()) return;
    game->Loading(false);
    Joystick::ActiveJoystick(true);
}

void GamePanel::OpenBag() {
    Click();
    UIManager::Instance().PushPanel(UIPanelType::EquPanel);
}

void GamePanel::OpenSkillPanel() {
    Click();
    UIManager::Instance().PushPanel(UIPanelType::SkillPanel);
}

void GamePanel::OpenSet() {
    Click();
    UIManager::Instance().PushPanel(UIPanelType::SetPanel);
}

void GamePanel::OpenShop() {
    Click();
    UIManager::Instance().PushPanel(UIPanelType::ShopPanel);
}

void GamePanel::UpdateExp(int experience) {
    ShowExperience(experience);
    if (Shown()) Pulse(ExpBar);
}

void GamePanel::ShowExperience(int experience) {
    GameManager* game = GameManager::_instance;
    const int shownLevel = (game ? game->PlayerLevel : SetInfo::PlayerLevel()) + 1;
    const int need = game ? game->GetMaxExp(0) : GameManager::MaxExpOfLevel(SetInfo::PlayerLevel());
    WriteText(level, "Lv." + std::to_string(shownLevel));
    if (extBar)
        extBar->SetFillAmount(need > 0 ? static_cast<float>(experience) / static_cast<float>(need) : 0.0f);
    WriteText(exp, std::to_string(experience) + "/" + std::to_string(need));
}

void GamePanel::UpdateCoinLabel(int readBack, int /*written*/) {
    // The counter follows even while hidden, or it would show the old count when the screen comes
    // back.
    WriteText(coinText, Counter(readBack));
    if (!Shown()) return;
    Pulse(CoinBar);
    // The same rule as a bag change: a dot that only composing earns must not go out because coins
    // moved.
    RefreshBagPoint();
    CheckSkill();
}

void GamePanel::UpdateGemCount(int readBack, int /*written*/) {
    WriteText(gemText, Counter(readBack));
    if (Shown()) Pulse(GemBar);
    CheckSkill();
}

void GamePanel::ChanedBagItems(const std::string& iconName, int quality) {
    if (!Shown()) return;
    if (iconName.size() > 1) {
        addListName.push_back(iconName);
        addQui.push_back(quality);
        if (!animing) StartRoutine(AddAnim());
    }
    RefreshBagPoint();
    if (SetInfo::CanGuideCompose() && EquipmentManager::CanCompose())
        if (GameManager* game = GameManager::_instance) game->SetNeedGuide_Compose(true);
}

void GamePanel::RefreshBagPoint() {
    if (bag_Point) bag_Point->gameObject().SetActive(BagDotShown());
}

void GamePanel::CheckSkill() {
    if (skill_Point) skill_Point->gameObject().SetActive(SkillDotShown(skillmsg));
}

}  // namespace kaltor
