#pragma once
// The skill screen: one row per listed skill (SkillListItem, built from "Skill/SkillItem" when the
// screen is made) in a list that scrolls, the coin and gem counters, and the close button.
//
// It grows in on entering and shrinks away on leaving in real time, as the shop does, so a frozen
// game does not hold it. The keys and the pad walk every row's button; the list scrolls so the row
// they reach is in view, as a drag or the wheel would have brought it.

#include <vector>

#include "core/base_panel.h"
#include "platform/event.h"
#include "platform/scene/handle.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "progress/screen_events.h"
#include "progress/skill_data.h"
#include "screens/panel_growth.h"
#include "screens/skill_list_item.h"

namespace kaltor {

class SkillPanel : public BasePanel {
public:
    static constexpr float kGrowSeconds = PanelGrowth::kSeconds;
    static constexpr float kRowPitch = 190.0f;       // a row and the gap below it
    static constexpr float kContentPadding = 20.0f;  // room above the first row and below the last
    static constexpr float kFocusMargin = 10.0f;     // kept between a focused row and the list's edge
    static constexpr const char* kRowTemplate = "Skill/SkillItem";

    // Raised on every level bought here; the task system counts it.
    static inline platform::Event<>& OnSkillUpdate = ScreenEvents::OnSkillUpdate;

    platform::Ref<platform::RectTransform> Content;
    platform::Ref<platform::ScrollRect> scroll;
    platform::Ref<platform::Image> upLevel;  // shared picture handed to every row
    platform::Ref<platform::Text> text_Coin;
    platform::Ref<platform::Text> text_Gem;
    platform::Ref<platform::Button> closeBt;

    std::vector<SkillData> curry;                         // every listed skill, in table order
    std::vector<platform::Ref<SkillListItem>> itemLists;  // one row per skill

    void OnEnter() override;
    void OnExit() override;
    void ClosePanel();
    // The skill guide's button: the first row's level, given.
    void Guide();

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void BuildRows();
    void WriteCounters();
    // Scrolls the list so the row holding the focused button is whole in view.
    void KeepFocusInView();

    PanelGrowth growth_;
    platform::Ref<platform::Selectable> lastFocused_;
    std::vector<platform::Connection> subscriptions_;
};

}  // namespace kaltor
