/*
 * Runs the treasure box screen: its prices, keys and video offers, and the view that reveals what
 * a box gave. The buttons and the video reward lead to Open, which has BoxRules judge and settle
 * the opening and then hands the result to ShowPanel. From there the Reveal routine shows the
 * items one by one and FinishReveal offers the close button. The reveal only displays a finished
 * opening, so it can be stopped at any moment. UpdateButton and ChangeKey redraw the offers
 * whenever gems, items, language or videos change.
 */
#include "screens/box_panel.h"

#include "screens/screen_helpers.h"

#include <algorithm>
#include <string>

#include "core/language_key.h"
#include "core/language_manager.h"
#include "core/number2string_utils.h"
#include "core/sound_manager.h"
#include "core/time_manager.h"
#include "core/ui_manager.h"
#include "loot/coin_ui_drop.h"
#include "platform/animation/tween_system.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/random/random_system.h"
#include "platform/resources/resource_registry.h"
#include "platform/scene/game_object.h"
#include "platform/scene/routine.h"
#include "platform/ui/focus_scope.h"
#include "progress/equipment_manager.h"
#include "progress/set_info.h"
#include "screens/skill_msg_ui.h"
#include "services/ad_manager.h"
#include "services/upload_tool.h"

namespace kaltor {

namespace {

using screens::Click;
using screens::Enable;
using screens::VideoLoaded;
using screens::Write;

// A missing part is skipped, and a part already in the wanted state is left alone, so the refresh
// methods can call this as often as they like.
template <class T>
void Show(const platform::Ref<T>& part, bool shown) {
    if (part && part->gameObject().activeSelf() != shown) part->gameObject().SetActive(shown);
}

platform::Color At(const std::vector<platform::Color>& list, int index, platform::Color otherwise) {
    if (index < 0 || index >= static_cast<int>(list.size())) return otherwise;
    return list[static_cast<std::size_t>(index)];
}

// Any kind other than Middle or Big gets the small box's name.
LanguageKey BoxName(int kind) {
    if (kind == static_cast<int>(BoxKind::Middle)) return LanguageKey::游戏界面_24;
    if (kind == static_cast<int>(BoxKind::Big)) return LanguageKey::游戏界面_26;
    return LanguageKey::游戏界面_23;
}

}  // namespace

void BoxPanel::Start() {
    Subscribe();
}

// Both Start and OnEnter call this, as either may come first. The flag keeps a second call from
// binding every button twice, which would make one press act twice.
void BoxPanel::Subscribe() {
    if (subscribed_) return;
    subscribed_ = true;
    LoadTable();
    FindCells();
    auto bind = [this](const platform::Ref<platform::Button>& button, void (BoxPanel::*action)()) {
        if (button)
            subscriptions_.push_back(button->onClick.AddScoped([this, action] { (this->*action)(); }));
    };
    bind(button_Close, &BoxPanel::ClosePanel);
    bind(button_CloseShowPanel, &BoxPanel::CloseShowPanel);
    bind(button_BoxMin_Ad, &BoxPanel::ShowAdMin);
    bind(button_BoxPlus_Ad, &BoxPanel::ShowAdPlus);
    bind(button_BoxMin, &BoxPanel::OpenMin);
    bind(button_BoxPlus, &BoxPanel::OpenPlus);
    bind(button_BoxProMax, &BoxPanel::OpenMax);
    bind(button_BoxMin_Shop, &BoxPanel::OpenShop);
    bind(button_BoxPlus_Shop, &BoxPanel::OpenShop);
    bind(button_BoxProMax_Shop, &BoxPanel::OpenShop);
    bind(button_BoxMin_Key, &BoxPanel::OpenMinbyKey);
    bind(button_BoxPlus_Key, &BoxPanel::OpenPlusbyKey);
    Show(button_BoxPlus_Ad, false);
    // The back key on the result view closes the view, whether or not the reveal has finished.
    if (showPanel)
        if (auto* scope = showPanel->gameObject().GetComponent<platform::FocusScope>())
            subscriptions_.push_back(scope->onBack.AddScoped([this] { CloseShowPanel(); }));
    if (AdManager* ads = AdManager::_instance) {
        subscriptions_.push_back(ads->SubscribeRewardFor(
            {VideoAdEnum::FREE_BOX_Min, VideoAdEnum::FREE_BOX_Plus},
            [this] { return gameObject().activeInHierarchy(); },
            [this](VideoAdEnum reason) { OnReward(reason); }));
        subscriptions_.push_back(ads->RewardedLoadedEvent.AddScoped([this] {
            if (gameObject().activeInHierarchy()) UpdateButton();
        }));
    }
    // The gem text is written even while the screen is hidden. The buttons can wait, because
    // OnEnter refreshes them.
    subscriptions_.push_back(SetInfo::OnGemChanged.AddScoped([this](int readBack, int) {
        WriteGems(readBack);
        if (gameObject().activeInHierarchy()) UpdateButton();
    }));
    subscriptions_.push_back(EquipmentManager::OnItemUpdate.AddScoped([this](const std::string&, int) {
        if (gameObject().activeInHierarchy()) ChangeKey();
    }));
    subscriptions_.push_back(LanguageManager::OnLanguageConfigFinish.AddScoped([this] {
        if (gameObject().activeInHierarchy()) UpdateButton();
    }));
    if (auto* resources = engine().system<platform::ResourceRegistry>()) {
        openClip_ = resources->LoadClip(clip_Open);
        getClip_ = resources->LoadClip(clip_Get);
    }
}

void BoxPanel::OnDestroy() {
    // The handlers capture this panel, so they have to be dropped before it goes away.
    subscriptions_.clear();
}

// The table is taken whole or not at all: if it cannot be read, does not parse or names an unknown
// item, table_ and tableLoaded_ stay untouched. Every path that stops here logs a reason.
void BoxPanel::LoadTable() {
    auto* resources = engine().system<platform::ResourceRegistry>();
    const std::optional<std::string> text = resources ? resources->LoadText(kBoxTablePath) : std::nullopt;
    if (!text) {
        platform::LogError(
            "the treasure box table \"{}\" could not be read, so no box can be opened; check the "
            "content folder",
            kBoxTablePath);
        return;
    }
    BoxTableLoad load = ParseBoxTable(*text);
    // Problems are logged even when the load succeeds, so a table can be in use and still have
    // complaints.
    for (const std::string& problem : load.problems) platform::LogError("{}", problem);
    if (!load.ok) return;
    // Checked before the table is accepted, so that a player cannot pay for a box whose item does
    // not exist.
    const std::vector<int> missing = MissingBoxIds(
        load.table, [](int id) { return EquipmentManager::GetEquipmentDataByID(id) != nullptr; });
    if (!missing.empty()) {
        platform::LogError(
            "the treasure box table makes item {} that the equipment table lacks ({} in all), so no "
            "box can be opened; mend content/{}.json or the equipment table",
            missing.front(), missing.size(), kBoxTablePath);
        return;
    }
    table_ = std::move(load.table);
    tableLoaded_ = true;
}

// The order found here is the order of the reveal: the first item goes to the first cell, and so
// on.
void BoxPanel::FindCells() {
    boxEquiItems_.clear();
    if (!multiplePanel) return;
    for (BoxEquiItem* cell : multiplePanel->gameObject().GetComponentsInChildren<BoxEquiItem>(true))
        boxEquiItems_.emplace_back(cell);
}

bool BoxPanel::resultShown() const {
    return showPanel && showPanel->gameObject().activeSelf();
}

void BoxPanel::OnEnter() {
    Subscribe();
    // A screen reopened while it is still shrinking must drop that shrink first, or its ending
    // would run BasePanel::OnExit on the screen just opened.
    growth_.CancelShrink();
    BasePanel::OnEnter();
    UpdateButton();
    Show(showPanel, false);
    WriteGems(SetInfo::Gem_Count());
    growth_.GrowIn(*this);
}

void BoxPanel::OnExit() {
    // What the box gave is in the bag already; only the showing of it stops.
    if (reveal_) StopRoutine(reveal_);
    reveal_ = {};
    if (closeGrow_) closeGrow_.Kill();
    Show(showPanel, false);
    // The screen stays visible while it shrinks, so its clicks are cut off now rather than at the
    // end.
    if (auto* group = canvasGroup()) group->blocksRaycasts = false;
    // The base class exit waits for the shrink to finish; run at once, it would come before the
    // animation had been seen.
    growth_.ShrinkAway(*this, [this] { BasePanel::OnExit(); });
}

void BoxPanel::WriteGems(int gems) {
    Write(text_Gem, Number2StringUtils::FormatCurrency(gems, 1));
}

void BoxPanel::UpdateButton() {
    const int gems = SetInfo::Gem_Count();
    const BoxTable* boxes = table();
    // Without a table each price reads 0. That must not pass for a free box, so the uses below
    // also test `boxes`.
    auto price = [boxes](BoxKind kind) { return boxes ? boxes->box(kind).gemPrice : 0; };
    const int minPrice = price(BoxKind::Small);
    // The small box's video is offered only when its free clock allows it and the gems do not
    // reach the price.
    Show(button_BoxMin_Ad, boxes && TimeManager::FreeBox_0() && gems < minPrice);
    Enable(button_BoxMin_Ad, VideoLoaded());
    // The rows hold references to the panel's own members, so they are cheap to build and must not
    // outlive the loop.
    struct Row {
        BoxKind kind;
        const platform::Ref<platform::Button>& open;
        const platform::Ref<platform::Button>& shop;
        const platform::Ref<platform::Text>& price;
    };
    for (const Row& row : {Row{BoxKind::Small, button_BoxMin, button_BoxMin_Shop, text_Min_Price},
                           Row{BoxKind::Middle, button_BoxPlus, button_BoxPlus_Shop, text_Plus_Price},
                           Row{BoxKind::Big, button_BoxProMax, button_BoxProMax_Shop, text_ProMax_Price}}) {
        // Buying and the shop button exclude each other. At a price of 80, 79 gems disable the
        // open button and show the shop, while 80 gems do the reverse.
        const bool affordable = boxes && gems >= price(row.kind);
        Enable(row.open, affordable);
        Show(row.shop, !affordable);
        Write(row.price, Number2StringUtils::FormatCurrency(price(row.kind), 1));
    }
    const std::string text = LanguageManager::GetTextByKey(LanguageKey::游戏界面_25);
    // The translated text marks the place of the number with '&'. "In & boxes" with 7 left becomes
    // "In ", the coloured "7 ", then " boxes". A text without the mark is kept whole and the
    // number follows it.
    const std::size_t at = text.find('&');
    const std::string before = text.substr(0, at);
    const std::string after = at == std::string::npos ? "" : text.substr(at + 1);
    Write(text_Plus_Time,
          before + kPlusTimeColour + std::to_string(BoxRules::MiddleBoxesToSure()) + " </color>" + after);
    ChangeKey();
}

void BoxPanel::ChangeKey() {
    const BoxTable* boxes = table();
    struct Row {
        BoxKind kind;
        const platform::Ref<platform::Button>& button;
        const platform::Ref<platform::Text>& text;
    };
    for (const Row& row : {Row{BoxKind::Small, button_BoxMin_Key, text_Min_Key},
                           Row{BoxKind::Middle, button_BoxPlus_Key, text_Plus_Key}}) {
        // A key id of 0 or less means there is no key to count, so the row reads 0/1 and its
        // button is hidden. The button appears from the first key held.
        const int keyId = boxes ? boxes->box(row.kind).keyId : 0;
        const int held = keyId > 0 ? EquipmentManager::GetMatSize(keyId) : 0;
        Show(row.button, held >= 1);
        Write(row.text, std::to_string(held) + "/1");
    }
}

bool BoxPanel::BagTakes(BoxKind kind) {
    // Only a full bag counts here. Any other refusal returns true and is left to the caller's own
    // tests or to BoxRules::Open.
    if (BoxRules::Refusal(table(), kind, BoxPay::Video) != BoxRefusal::BagFull) return true;
    SkillMsgUI::ShowSkill(LanguageManager::GetTextByKey(LanguageKey::背包空间不足));
    return false;
}

// Every way of opening a box ends up here. The opening is settled by BoxRules before ShowPanel
// runs, so nothing shown afterwards can change what was paid or won.
void BoxPanel::Open(BoxKind kind, BoxPay pay) {
    if (resultShown()) return;  // one box at a time: the view must be closed first
    auto* randomSystem = engine().system<platform::RandomSystem>();
    // Tested before BoxRules::Open, since that call pays and needs the random source.
    if (!randomSystem) {
        platform::LogError(
            "the box screen needs the engine's random numbers, and the engine has none; the box stays shut "
            "and nothing was paid");
        return;
    }
    const BoxOpening opening = BoxRules::Open(table(), kind, pay, randomSystem->source());
    if (opening.refusal == BoxRefusal::BagFull) {
        SkillMsgUI::ShowSkill(LanguageManager::GetTextByKey(LanguageKey::背包空间不足));
        return;
    }
    if (opening.refusal != BoxRefusal::None) {
        // A press that was refused means the buttons may be out of date, so they are redrawn from
        // the current gems and keys.
        UpdateButton();
        return;
    }
    ShowPanel(opening);
}

void BoxPanel::OpenMin() {
    Click();
    Open(BoxKind::Small, BoxPay::Gems);
}

void BoxPanel::OpenPlus() {
    Click();
    Open(BoxKind::Middle, BoxPay::Gems);
}

void BoxPanel::OpenMax() {
    Click();
    Open(BoxKind::Big, BoxPay::Gems);
}

void BoxPanel::OpenMinbyKey() {
    Click();
    Open(BoxKind::Small, BoxPay::Key);
}

void BoxPanel::OpenPlusbyKey() {
    Click();
    Open(BoxKind::Middle, BoxPay::Key);
}

void BoxPanel::OpenShop() {
    Click();
}

void BoxPanel::AskForVideo(BoxKind kind, VideoAdEnum reason) {
    // The bag is checked before the video starts, so that a player does not watch one for a box
    // the bag has no room for.
    if (resultShown() || !table() || !BagTakes(kind)) return;
    AdManager* ads = AdManager::_instance;
    if (!ads || !ads->IsRewardedAdReady()) return;
    // The clock restarts when the video is asked for, whether or not it ends up paying.
    if (kind == BoxKind::Small)
        TimeManager::ResetFreeBox_0();
    else
        TimeManager::ResetFreeBox_1();
    // The clock was just restarted, so the offer disappears at once instead of waiting for the
    // next UpdateButton.
    Show(button_BoxMin_Ad, false);
    ads->ShowRewardVideo(reason);
}

void BoxPanel::ShowAdMin() {
    Click();
    AskForVideo(BoxKind::Small, VideoAdEnum::FREE_BOX_Min);
}

void BoxPanel::ShowAdPlus() {
    Click();
    AskForVideo(BoxKind::Middle, VideoAdEnum::FREE_BOX_Plus);
}

// Open ignores calls while the result view is up, so the old reveal is stopped and its view hidden
// first. Other reasons leave the view alone and only refresh the buttons.
void BoxPanel::OnReward(VideoAdEnum reason) {
    // A watched video must pay: a result view still up (its items are in the bag) makes way for it.
    if (resultShown() && (reason == VideoAdEnum::FREE_BOX_Min || reason == VideoAdEnum::FREE_BOX_Plus)) {
        if (reveal_) StopRoutine(reveal_);
        reveal_ = {};
        Show(showPanel, false);
    }
    if (reason == VideoAdEnum::FREE_BOX_Min) {
        Open(BoxKind::Small, BoxPay::Video);
        UploadTool::UploadEvent(UploadType::video_box_1_s, 0);
    } else if (reason == VideoAdEnum::FREE_BOX_Plus) {
        Open(BoxKind::Middle, BoxPay::Video);
        UploadTool::UploadEvent(UploadType::video_box_2_s, 0);
    }
    UpdateButton();
}

void BoxPanel::ShowPanel(const BoxOpening& opening) {
    boxIndex_ = static_cast<int>(opening.kind);
    // No item at all also counts as single, which leaves the single panel with its cell hidden.
    single_ = opening.ids.size() <= 1;
    // The ids are stored in the panel because the reveal runs on after this call and its `opening`
    // have ended.
    equIds_ = opening.ids;
    quality_ = opening.quality;
    revealed_ = 0;
    // Taken at each opening rather than once: while the screen grows in, its box is not yet where it
    // rests, and the items would set off from the wrong place.
    if (box)
        if (platform::Transform* first = box->transform().GetChild(0))
            if (auto* rect = first->gameObject().GetComponent<platform::RectTransform>())
                flyPos_ = CanvasCentre(*rect);
    const platform::Color white{};
    if (image_Box_Closed) image_Box_Closed->color = At(color_Box_Closed, boxIndex_, white);
    if (image_Box_Opend) image_Box_Opend->color = At(color_Box_Opend, boxIndex_, white);
    if (image_Box_Up) image_Box_Up->color = At(color_Box_Up, boxIndex_, white);
    if (image_Light) image_Light->color = At(colors, quality_, white);
    Write(text_ShowTitle, LanguageManager::GetTextByKey(BoxName(boxIndex_)));
    // The cells may still hold items from the box before, possibly in mid-flight; hiding them also
    // returns them to their resting places.
    for (const platform::Ref<BoxEquiItem>& cell : boxEquiItems_)
        if (cell) cell->Hide();
    if (singleItem) singleItem->Hide();
    Show(box, true);
    Show(image_Box_Closed, true);
    Show(image_Box_Opend, false);
    Show(singlePanel, false);
    Show(multiplePanel, false);
    Show(showPanel, true);
    // The last sibling is drawn on top, so the view covers the rest of the screen.
    if (showPanel) showPanel->transform().SetAsLastSibling();
    // Hidden until FinishReveal, though the back key can close the view earlier.
    Show(button_CloseShowPanel, false);
    PlayClip(openClip_);
    // Two routines at once would both fill the same cells, so the older one is stopped before the
    // new one starts.
    if (reveal_) StopRoutine(reveal_);
    reveal_ = StartRoutine(Reveal());
}

// Swaps the closed box for the open one and shows the panel that fits the number of items. Its
// cells are still hidden and come up one at a time through ShowItem.
void BoxPanel::OnAnimEnd() {
    Show(image_Box_Closed, false);
    Show(image_Box_Opend, true);
    Show(singlePanel, single_);
    Show(multiplePanel, !single_);
}

// The waits count real time, so a frozen game does not hold the reveal. Three items appear at
// kOpenSeconds, then one and two kBetweenItems later, and the close button follows kAfterItems
// after the last.
platform::Routine BoxPanel::Reveal() {
    co_await platform::WaitRealSeconds(kOpenSeconds);
    OnAnimEnd();
    // The routine walks its own copy, so its list stays the same across the waits even if the
    // panel's list is replaced.
    const std::vector<int> ids = equIds_;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        // An item beyond the last cell gets no cell: with 10 cells, an eleventh item is still
        // counted and heard but not drawn.
        BoxEquiItem* cell =
            single_ ? singleItem.get() : (i < boxEquiItems_.size() ? boxEquiItems_[i].get() : nullptr);
        ShowItem(cell, ids[i]);
        revealed_ = static_cast<int>(i) + 1;
        PlayClip(getClip_);
        if (i + 1 < ids.size()) co_await platform::WaitRealSeconds(kBetweenItems);
    }
    co_await platform::WaitRealSeconds(kAfterItems);
    // Cleared before the routine ends, so that later calls do not try to stop a routine that is
    // already over.
    reveal_ = {};
    FinishReveal();
}

void BoxPanel::ShowItem(BoxEquiItem* cell, int id) {
    if (!cell) return;
    const Equipment* item = EquipmentManager::GetEquipmentDataByID(id);
    // The last digit of the id picks the frame colour: id 2043 takes bg[3]. If the list is shorter
    // than that, the default colour is used.
    const platform::Color frame = At(bg, id % 10, platform::Color{});
    cell->Show(frame, item ? "Bag/" + item->icon_Name : std::string(), flyPos_);
}

void BoxPanel::FinishReveal() {
    Show(box, false);
    Show(button_CloseShowPanel, true);
    if (!button_CloseShowPanel) return;
    platform::Transform& close = button_CloseShowPanel->transform();
    auto* tweens = engine().system<platform::TweenSystem>();
    // This return comes before the scale is set to zero; the other way round, a missing tween
    // system would leave the button shown but invisible.
    if (!tweens) return;
    close.SetLocalScale(platform::Vec3(0.0f));
    if (closeGrow_) closeGrow_.Kill();
    closeGrow_ = tweens->ScaleTo(close, platform::Vec3(1.0f), kCloseGrowSeconds).SetUpdate(true);
}

// May run in the middle of a reveal, through the back key. It stops the routine and counts all
// items as revealed.
void BoxPanel::CloseShowPanel() {
    Click();
    if (reveal_) StopRoutine(reveal_);
    reveal_ = {};
    revealed_ = static_cast<int>(equIds_.size());
    if (closeGrow_) closeGrow_.Kill();
    // A killed growth can leave the button at part size, so the full size is put back for the next
    // time it is shown.
    if (button_CloseShowPanel) button_CloseShowPanel->transform().SetLocalScale(platform::Vec3(1.0f));
    Show(showPanel, false);
    UpdateButton();
}

void BoxPanel::ClosePanel() {
    Click();
    UIManager& ui = UIManager::Instance();
    // PopPanel takes whatever is on top, so with another panel above this one the press must not
    // pop it.
    if (ui.TopPanel() == this) ui.PopPanel();
}

// With no sound manager or no loaded clip the reveal simply goes on in silence.
void BoxPanel::PlayClip(const std::shared_ptr<const platform::AudioClip>& clip) {
    SoundManager* sound = SoundManager::Instance();
    if (sound && clip) sound->PlaySound(clip);
}

}  // namespace kaltor
