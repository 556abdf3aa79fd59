#pragma once
// The talent screen: nine talents, and a draw that raises one of those below the top by a level for
// talent stones. The marker hops over the candidates, slowing down, and lands on the one drawn;
// then the result view shows what it gained.
//
// The draw is decided, paid and saved the moment the draw button is pressed (TalentRules::Draw);
// the hop only shows it. A screen closed while the marker still hops (the back key, the close
// button) keeps the level it paid for and says so in the toast, and nothing is applied a second
// time. Everything moves in real time, like the shop, so the frozen game below does not hold it.

#include <optional>
#include <vector>

#include "core/base_panel.h"
#include "platform/event.h"
#include "platform/scene/handle.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "progress/talent_rules.h"
#include "screens/panel_growth.h"
#include "screens/random_items.h"
#include "screens/random_skill_msg.h"

namespace kaltor {

class RandomPanel : public BasePanel {
public:
    static constexpr float kGrowSeconds = PanelGrowth::kSeconds;
    // The marker waits this long on the first candidate and ever longer up to the last one.
    static constexpr float kFirstHopSeconds = 0.06f;
    static constexpr float kLastHopSeconds = 0.32f;

    platform::Ref<platform::Button> button_Start;
    platform::Ref<platform::Button> button_Close;
    platform::Ref<platform::Text> text_Size;           // talent stones held
    platform::Ref<platform::Text> text_Price;          // the next draw's price
    platform::Ref<platform::Text> text_AllMax;         // shown instead of the draw button at the top
    platform::Ref<platform::RectTransform> point;      // the hopping marker, a sibling of the slots
    platform::Ref<platform::Image> buttonPoint;        // red dot: the draw is affordable
    platform::Ref<platform::RectTransform> showPanel;  // the result view
    platform::Ref<platform::Button> button_Show;
    platform::Ref<platform::Image> icon;
    platform::Ref<platform::Text> title;
    platform::Ref<platform::Text> msg_0;
    platform::Ref<platform::Text> msg_1;
    platform::Ref<RandomSkillMsg> msgbox;
    platform::Ref<platform::RectTransform> guidePanel;
    platform::Ref<platform::Text> text_Help_0;
    platform::Ref<platform::Text> text_Help_1;
    platform::Ref<platform::Text> text_Help_2;

    void OnEnter() override;
    void OnExit() override;

    void Run();
    void ClickedItem(int index);
    void StopShow();
    void CLosePanel();

    // The slots in layout order.
    const std::vector<platform::Ref<RandomItems>>& points() const { return points_; }
    bool runing() const { return pending_.has_value(); }
    // Slot positions of the candidates of the running draw, in hop order; the last one wins.
    const std::vector<int>& ids() const { return ids_; }
    int allLevel() const { return allLevel_; }
    const std::vector<int>& idexs() const { return idexs_; }

    // How long the marker rests on the hop at `index` of `count`.
    static float HopSeconds(int index, int count);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void Subscribe();
    void FindSlots();
    void WriteHelp();
    void UpteUI();
    std::vector<TalentSlot> Slots() const;
    platform::Routine Hop();
    // Shows the result of the pending draw and ends it.
    void Land();
    void ShowResultView(bool shown);
    void ShowMarker(bool shown);

    std::vector<platform::Ref<RandomItems>> points_;
    std::vector<int> idexs_;
    std::vector<int> ids_;
    int allLevel_ = 0;
    std::optional<TalentDraw> pending_;  // paid and saved, not yet shown
    platform::RoutineId hop_;
    bool drawing_ = false;  // inside TalentRules::Draw
    bool subscribed_ = false;
    PanelGrowth growth_;
    std::vector<platform::Connection> subscriptions_;
};

}  // namespace kaltor
