/*
 * Builds the skill rows once when the panel wakes, then refreshes them on each entry, and scrolls
 * the list after the focus. Awake must fill curry before BuildRows walks it, and the row count in
 * itemLists later sets the height of the scrolled content. The counters are written on entry and
 * again by the coin and gem events, whose connections sit in subscriptions_ until OnDestroy.
 * Closing goes through the UI manager's stack, and OnExit holds back the base exit until the
 * shrink has ended.
 */
#include "screens/skill_panel.h"

#include "screens/screen_helpers.h"

#include "core/number2string_utils.h"
#include "core/sound_manager.h"
#include "core/ui_manager.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/ui/focus_scope.h"
#include "progress/set_info.h"
#include "progress/skill_message.h"

#include <string>

namespace kaltor {

namespace {

using screens::Click;
using screens::Write;

}  // namespace

void SkillPanel::Awake() {
    BasePanel::Awake();
    curry = SkillMessage::GetListSkill();
    BuildRows();
    if (closeBt) subscriptions_.push_back(closeBt->onClick.AddScoped([this] { ClosePanel(); }));
    subscriptions_.push_back(SetInfo::OnCoinChanged.AddScoped(
        [this](int readBack, int) { Write(text_Coin, Number2StringUtils::FormatCurrency(readBack, 1)); }));
    subscriptions_.push_back(SetInfo::OnGemChanged.AddScoped(
        [this](int readBack, int) { Write(text_Gem, Number2StringUtils::FormatCurrency(readBack, 1)); }));
}

void SkillPanel::BuildRows() {
    if (!Content) {
        platform::LogWarning(
            "the skill screen has no Content node to hold its rows; check UIPanel/SkillPanel");
        return;
    }
    for (const SkillData& skill : curry) {
        platform::GameObject* row = scene().Instantiate(kRowTemplate, &Content->transform());
        SkillListItem* item = row ? row->GetComponent<SkillListItem>() : nullptr;
        if (!item) {
            platform::LogWarning(
                "the skill row template \"{}\" is missing or has no SkillListItem; the skill "
                "screen shows no rows",
                kRowTemplate);
            // An instance without a SkillListItem is removed so it leaves no dead row in the list.
            // Every row uses the same template, so the loop gives up instead of repeating the
            // warning per skill.
            if (row) scene().Destroy(*row);
            return;
        }
        // A name of its own per row, so a script or a test can say which row it means.
        row->SetName("SkillItem_" + std::to_string(itemLists.size()));
        // The row is filled before it joins itemLists, so the size used for its name is still its
        // own index: the first row is SkillItem_0.
        item->Show(skill, upLevel.get());
        itemLists.emplace_back(item);
    }
}

void SkillPanel::OnDestroy() {
    // The handlers capture this, so their connections must go before the panel does.
    subscriptions_.clear();
}

void SkillPanel::OnEnter() {
    // A panel entered again while still shrinking has to drop that shrink, whose callback would
    // otherwise run the base exit on the reopened panel.
    growth_.CancelShrink();
    BasePanel::OnEnter();
    if (Content) {
        // Five rows give 190 * 5 + 20 = 970.
        Content->sizeDelta.y = kRowPitch * static_cast<float>(itemLists.size()) + kContentPadding;
        Content->anchoredPosition.y = 0;
    }
    if (scroll) scroll->SetVerticalNormalizedPosition(1.0f);
    WriteCounters();
    for (const auto& item : itemLists)
        if (SkillListItem* row = item.get()) row->ChangeLevel();
    growth_.GrowIn(*this);
}

void SkillPanel::OnExit() {
    // No touches while it shrinks; the rest of the exit waits for the shrink.
    if (auto* group = canvasGroup()) group->blocksRaycasts = false;
    growth_.ShrinkAway(*this, [this] { BasePanel::OnExit(); });
}

void SkillPanel::ClosePanel() {
    Click();
    UIManager& ui = UIManager::Instance();
    // Pops only while this panel is on top; otherwise the click would close whichever panel is
    // above it.
    if (ui.TopPanel() == this) ui.PopPanel();
}

void SkillPanel::Guide() {
    if (!itemLists.empty())
        if (SkillListItem* first = itemLists.front().get()) first->Guide();
}

void SkillPanel::WriteCounters() {
    Write(text_Coin, Number2StringUtils::FormatCurrency(SetInfo::Coin_Count(), 1));
    Write(text_Gem, Number2StringUtils::FormatCurrency(SetInfo::Gem_Count(), 1));
}

void SkillPanel::LateUpdate() {
    KeepFocusInView();
}

void SkillPanel::KeepFocusInView() {
    const platform::FocusScope* scope = focusScope();
    platform::Selectable* focused = scope ? scope->focused() : nullptr;
    // Only a move of the focus scrolls: a list dragged away from the focused row stays where the
    // finger left it.
    if (focused == lastFocused_.get()) return;
    // Recorded before the checks below, so focus moving to something outside the rows also counts
    // as a move, and coming back to the same row scrolls again.
    lastFocused_ = platform::Ref<platform::Selectable>(focused);
    if (!focused || !scroll || !Content) return;
    auto* row = focused->gameObject().GetComponentInParent<SkillListItem>();
    if (!row) return;
    auto* rowRect = row->gameObject().GetComponent<platform::RectTransform>();
    platform::RectTransform* view = scroll->viewportRect();
    if (!rowRect || !view) return;
    // The focus frame stands a little outside its button, so the row comes in with room around it.
    const platform::UiRect r = rowRect->Rect();
    const platform::UiRect v = view->Rect();
    // The offset is how far the row has to travel. With the view's yMax at 500 and the row's at
    // 530, it is 500 - 530 - 10 = -40. With yMin at 100 and 80, it is 100 - 80 + 10 = 30. A row
    // overrunning both edges is aligned by its yMax, since that is tested first.
    if (r.yMax() + kFocusMargin > v.yMax())
        scroll->ScrollBy({0.0f, v.yMax() - r.yMax() - kFocusMargin});
    else if (r.yMin() - kFocusMargin < v.yMin())
        scroll->ScrollBy({0.0f, v.yMin() - r.yMin() + kFocusMargin});
}

}  // namespace kaltor
