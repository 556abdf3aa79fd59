/*
 * Runs the talent screen around one optional draw, pending_, whose presence is what runing()
 * reports. Run has TalentRules decide and pay the draw, stores it and starts Hop; Hop walks the
 * marker along the stored order and ends in Land, which clears pending_ and shows the gain. OnExit
 * is the other way a draw ends: it stops the hop and reports the gain in a toast. UpteUI rebuilds
 * slots, price and buttons from saved data, and the event handlers skip it while a draw is being
 * paid or shown. Slot numbers throughout are positions in points_.
 */
#include "screens/random_panel.h"

#include "screens/screen_helpers.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "core/language_key.h"
#include "core/language_manager.h"
#include "core/number2string_utils.h"
#include "core/sound_manager.h"
#include "core/ui_manager.h"
#include "loot/coin_ui_drop.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/random/random_system.h"
#include "platform/scene/game_object.h"
#include "platform/scene/routine.h"
#include "progress/equipment_manager.h"
#include "screens/skill_msg_ui.h"

namespace kaltor {

namespace {

using screens::Click;
using screens::Write;

constexpr std::string_view kHighlight = "<color=#00FDFF>";
constexpr std::string_view kHighlightEnd = "</color>";

// Leaves an unset part alone and calls SetActive only on a real change.
template <class T>
void Show(const platform::Ref<T>& part, bool shown) {
    if (part && part->gameObject().activeSelf() != shown) part->gameObject().SetActive(shown);
}

// Splits a text at '&' and pads it with empty strings to at least count parts, so callers may
// index up to count - 1 even when a translation has fewer marks. Extra parts are kept.
std::vector<std::string> Parts(LanguageKey key, std::size_t count) {
    std::vector<std::string> parts;
    const std::string text = LanguageManager::GetTextByKey(key);
    std::size_t from = 0;
    for (;;) {
        const std::size_t at = text.find('&', from);
        parts.push_back(text.substr(from, at == std::string::npos ? std::string::npos : at - from));
        if (at == std::string::npos) break;
        from = at + 1;
    }
    parts.resize(std::max(parts.size(), count));
    return parts;
}

// Puts the value in place of the first '&'; a text without one gets the value appended after a
// space, so it is never lost.
std::string WithPrice(LanguageKey key, const std::string& value) {
    std::string text = LanguageManager::GetTextByKey(key);
    const std::size_t at = text.find('&');
    return at == std::string::npos ? text + " " + value : text.replace(at, 1, value);
}

}  // namespace

// With 9 candidates, hop 4 has t = 0.5 and rests 0.06 + 0.26 * 0.25 = 0.125 seconds; hop 0 rests
// 0.06 and hop 8 the full 0.32. A single candidate gets the longest rest, which also avoids
// dividing by zero.
float RandomPanel::HopSeconds(int index, int count) {
    if (count <= 1) return kLastHopSeconds;
    // Quadratic, so the last hops drag out the way a slowing wheel does.
    const float t = static_cast<float>(index) / static_cast<float>(count - 1);
    return kFirstHopSeconds + (kLastHopSeconds - kFirstHopSeconds) * t * t;
}

void RandomPanel::Start() {
    Subscribe();
}

void RandomPanel::Subscribe() {
    // Both Start and OnEnter call this, and whichever comes first does the work. A second pass
    // would bind the buttons twice, and one press would then run its action twice.
    if (subscribed_) return;
    subscribed_ = true;
    FindSlots();
    auto bind = [this](const platform::Ref<platform::Button>& button, void (RandomPanel::*action)()) {
        if (button)
            subscriptions_.push_back(button->onClick.AddScoped([this, action] { (this->*action)(); }));
    };
    bind(button_Start, &RandomPanel::Run);
    bind(button_Close, &RandomPanel::CLosePanel);
    bind(button_Show, &RandomPanel::StopShow);
    // Each handler keeps its slot's position, not a pointer. That holds because FindSlots runs
    // only from here, once, so points_ is not reordered afterwards.
    for (std::size_t i = 0; i < points_.size(); ++i)
        if (RandomItems* slot = points_[i].get(); slot && slot->button)
            subscriptions_.push_back(
                slot->button->onClick.AddScoped([this, i] { ClickedItem(static_cast<int>(i)); }));
    // The stones may come while the screen is up (the console, a reward).
    subscriptions_.push_back(EquipmentManager::OnItemUpdate.AddScoped([this](const std::string&, int) {
        // runing() alone is not enough: during the payment pending_ is still empty, and only
        // drawing_ tells that a draw is in progress.
        if (gameObject().activeInHierarchy() && !runing() && !drawing_) UpteUI();
    }));
    subscriptions_.push_back(LanguageManager::OnLanguageConfigFinish.AddScoped([this] {
        WriteHelp();
        if (gameObject().activeInHierarchy() && !runing() && !drawing_) UpteUI();
    }));
    WriteHelp();
}

void RandomPanel::OnDestroy() {
    // The handlers capture this, and two of them hang on static events that do not belong to the
    // panel, so they must be gone before it is.
    subscriptions_.clear();
}

void RandomPanel::FindSlots() {
    points_.clear();
    for (RandomItems* slot : gameObject().GetComponentsInChildren<RandomItems>(true))
        points_.emplace_back(slot);
}

void RandomPanel::WriteHelp() {
    const std::vector<std::string> price = Parts(LanguageKey::主页_49, 3);
    Write(text_Help_0, price[0]);
    Write(text_Help_1, price[1] + std::string(kHighlight) + price[2] + std::string(kHighlightEnd));
    const std::vector<std::string> top = Parts(LanguageKey::主页_50, 4);
    Write(text_Help_2, std::string(kHighlight) + top[1] + std::string(kHighlightEnd) + top[2] +
                           std::string(kHighlight) + top[3] + std::string(kHighlightEnd));
}

std::vector<TalentSlot> RandomPanel::Slots() const {
    std::vector<TalentSlot> slots;
    // An unset slot still gets an entry, of type end and with no gain, so positions in this list
    // match points_. The draw answers with such positions, and skipping one would shift every
    // later talent.
    for (const platform::Ref<RandomItems>& slot : points_)
        slots.push_back(slot ? slot->slot() : TalentSlot{Skilltype::end, 0});
    return slots;
}

void RandomPanel::OnEnter() {
    Subscribe();
    // Has to come before the base enter: a shrink finishing later would call BasePanel::OnExit on
    // the screen just opened.
    growth_.CancelShrink();
    BasePanel::OnEnter();
    WriteHelp();
    // Needs the slots that Subscribe found; it also reads the saved levels again, which may have
    // changed since the last visit.
    UpteUI();
    ShowResultView(false);
    ShowMarker(false);
    Show(guidePanel, false);
    if (RandomSkillMsg* bubble = msgbox.get()) bubble->Hide();
    growth_.GrowIn(*this);
}

void RandomPanel::OnExit() {
    // A draw still hopping is already paid and saved: the player is told what it gave, and the
    // screen forgets it so that nothing shows or applies it again.
    if (hop_) StopRoutine(hop_);
    hop_ = {};
    if (pending_) {
        const RandomItems* slot = points_[static_cast<std::size_t>(pending_->won)].get();
        const std::string name =
            slot ? LanguageManager::GetTextByKey(300 + static_cast<int>(slot->skilltype)) : "";
        SkillMsgUI::ShowSkill(
            WithPrice(LanguageKey::天赋_5, name + " Lv." + std::to_string(pending_->levelAfter)));
        pending_.reset();
    }
    ShowMarker(false);
    if (RandomSkillMsg* bubble = msgbox.get()) bubble->Hide();
    // The shrinking panel stays on screen for a moment and must not take presses meanwhile.
    if (auto* group = canvasGroup()) group->blocksRaycasts = false;
    // The base exit waits for the shrink to end, or runs at once when there is nothing to animate.
    growth_.ShrinkAway(*this, [this] { BasePanel::OnExit(); });
}

void RandomPanel::UpteUI() {
    allLevel_ = 0;
    for (const platform::Ref<RandomItems>& slot : points_) {
        if (!slot) continue;
        // Init reloads the level, so it must come before level() is added to the sum.
        slot->Init();
        allLevel_ += std::max(0, slot->level());
    }
    const std::vector<TalentSlot> slots = Slots();
    idexs_ = TalentRules::Candidates(slots);
    const int price = TalentRules::DrawPrice(slots);
    const int stones = TalentRules::StonesHeld();
    Write(text_Price, Number2StringUtils::FormatCurrency(price, 1));
    Write(text_Size, Number2StringUtils::FormatCurrency(stones, 1));
    const bool anyLeft = !idexs_.empty();
    // The draw button is hidden when no candidate is left and while a draw is running; too few
    // stones only make it not interactable.
    Show(button_Start, anyLeft && !runing());
    Show(text_AllMax, !anyLeft);
    const bool affordable = stones >= price;
    if (button_Start) button_Start->interactable = affordable;
    Show(buttonPoint, anyLeft && affordable);
}

void RandomPanel::ClickedItem(int index) {
    if (runing() || index < 0 || index >= static_cast<int>(points_.size())) return;
    Click();
    RandomItems* slot = points_[static_cast<std::size_t>(index)].get();
    RandomSkillMsg* bubble = msgbox.get();
    if (!slot || !bubble) return;
    auto* rect = slot->gameObject().GetComponent<platform::RectTransform>();
    if (!rect) return;
    // Half the slot's height plus 70 units above its centre: a slot 120 high puts the bubble's
    // centre 130 above its own.
    const platform::Vec2 above(0.0f, rect->sizeDelta.y * 0.5f + 70.0f);
    bubble->ShowMsg(CanvasCentre(*rect) + above, slot->GetMsg());
}

void RandomPanel::Run() {
    Click();
    if (runing()) return;
    if (RandomSkillMsg* bubble = msgbox.get()) bubble->Hide();
    auto* randomSystem = engine().system<platform::RandomSystem>();
    if (!randomSystem) {
        platform::LogError(
            "the talent draw needs the engine's random numbers, and the engine has none; "
            "nothing was drawn or paid");
        return;
    }
    // The draw's own payment announces the bag's change; the screen catches up once it is over.
    drawing_ = true;
    TalentDraw draw = TalentRules::Draw(Slots(), randomSystem->source());
    drawing_ = false;
    if (draw.refusal == TalentDrawRefusal::TooFewStones) {
        SkillMsgUI::ShowSkill(WithPrice(LanguageKey::天赋_0, std::to_string(draw.price)));
        UpteUI();
        return;
    }
    if (draw.refusal == TalentDrawRefusal::NothingLeft) {
        SkillMsgUI::ShowSkill(LanguageManager::GetTextByKey(LanguageKey::技能抽取_3));
        UpteUI();
        return;
    }
    // Copied before the move below, which may leave draw.order empty.
    ids_ = draw.order;
    // From here runing() is true: further presses on the draw button or a slot are ignored until
    // Land or OnExit clears it.
    pending_ = std::move(draw);
    Show(button_Start, false);
    Show(buttonPoint, false);
    // The stones are gone already; the counter says so while the marker hops.
    Write(text_Size, Number2StringUtils::FormatCurrency(TalentRules::StonesHeld(), 1));
    hop_ = StartRoutine(Hop());
}

platform::Routine RandomPanel::Hop() {
    ShowMarker(true);
    const std::vector<int> order = ids_;
    const int count = static_cast<int>(order.size());
    for (int i = 0; i < count; ++i) {
        const RandomItems* slot = points_[static_cast<std::size_t>(order[static_cast<std::size_t>(i)])].get();
        auto* rect = slot ? slot->gameObject().GetComponent<platform::RectTransform>() : nullptr;
        if (rect && point) point->anchoredPosition = rect->anchoredPosition;
        co_await platform::WaitRealSeconds(HopSeconds(i, count));
    }
    // Cleared before Land, so an OnExit that follows does not stop a routine that is already
    // finishing.
    hop_ = {};
    Land();
}

void RandomPanel::Land() {
    if (!pending_) return;
    const TalentDraw draw = *pending_;
    // Reset before UpteUI, which keeps the draw button hidden as long as runing() is true. The
    // copy above keeps the result readable.
    pending_.reset();
    const RandomItems* slot = points_[static_cast<std::size_t>(draw.won)].get();
    if (slot) {
        // Goes before UpteUI and takes the level from the draw, since the slot still holds the old
        // one.
        slot->AddLevel(title.get(), msg_0.get(), msg_1.get(), draw.levelAfter);
        if (icon) icon->sprite = slot->sprite;
    }
    ShowResultView(true);
    UpteUI();
}

void RandomPanel::StopShow() {
    ShowResultView(false);
    ShowMarker(false);
    Click();
}

void RandomPanel::CLosePanel() {
    Click();
    UIManager& ui = UIManager::Instance();
    // PopPanel is not told which panel to close, so the check keeps a press from closing another
    // screen that lies on top.
    if (ui.TopPanel() == this) ui.PopPanel();
}

void RandomPanel::ShowResultView(bool shown) {
    Show(showPanel, shown);
    if (shown && showPanel) showPanel->transform().SetAsLastSibling();
}

void RandomPanel::ShowMarker(bool shown) {
    Show(point, shown);
}

}  // namespace kaltor
