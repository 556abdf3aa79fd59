#pragma once
// The roulette: a wheel of six sectors spun for coins (a price that doubles with each roll of the
// day) or for a video (ten a day, a minute apart). Stopping on the upgrade sector raises the prize's
// quality and spins again; stopping on an item sector gives one item of its series, shown in the
// result view.
//
// A roll is decided, paid and saved the moment it is bought (RouletteRules); the wheel only plays it
// out, stop by stop. A screen closed mid-spin (the back key, the close button hidden meanwhile) has
// already delivered the item, and the toast says which. The screen grows in and shrinks away in real
// time like the shop, and the wheel turns in real time too.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/base_panel.h"
#include "platform/event.h"
#include "platform/scene/handle.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "progress/roulette_rules.h"
#include "screens/lucky_roll.h"
#include "screens/panel_growth.h"
#include "services/video_ad_enum.h"

namespace kaltor {

class GiftPanel : public BasePanel {
public:
    static constexpr int kItemSectors = 5;
    static constexpr int kFreeWaitSeconds = 60;

    platform::Ref<platform::Button> button_Close;
    platform::Ref<platform::Button> button_Start;  // roll for coins
    platform::Ref<platform::Button> button_Free;   // roll for a video
    platform::Ref<LuckyRoll> luckyRoll;
    std::vector<std::string> background;                                   // frame pictures by quality
    std::array<platform::Ref<platform::Image>, kItemSectors> images_Bg;    // sectors 1 to 5
    std::array<platform::Ref<platform::Image>, kItemSectors> images_Icon;  // their series' pictures
    platform::Ref<platform::Image> images_Up;  // the upgrade sector: the next quality
    platform::Ref<platform::RectTransform> showPanel;
    platform::Ref<platform::Image> image_ShowBack;
    platform::Ref<platform::Image> image_ShowIcon;
    platform::Ref<platform::Text> text_ShowName;
    platform::Ref<platform::Text> text_ShowQuality;
    platform::Ref<platform::Button> button_CloseShowPanel;
    platform::Ref<platform::Text> text_Price;  // on the coin button
    platform::Ref<platform::Text> text_Shop;   // on the wheel's hub
    platform::Ref<platform::Text> text_Coin;
    platform::Ref<platform::Text> text_Timer;
    platform::Ref<platform::Text> text_FreeLeft;
    platform::Ref<platform::Image> icon_video;

    // The coin price of the next roll as shown; the day's count catches up on entering and after a
    // coin roll, so a free roll leaves it as it was.
    std::int64_t price() const { return price_; }
    int quality() const { return quality_; }
    bool spinning() const { return pending_.has_value(); }
    // The roll being played out (stops and prize), none between rolls.
    const std::optional<RouletteRoll>& pending() const { return pending_; }

    // For the built-in player: a coin roll at today's price can be paid now; the free roll's clock is
    // due with a video loaded and a bag place.
    static bool RollAffordable();
    static bool FreeRollReady();

    void OnEnter() override;
    void OnResume() override;
    void OnExit() override;

    void StartRoll();
    void FreeRoll();
    void RoleEnd(int sector);
    void CLoseShowPanel();
    void ClosePanel();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void Subscribe();
    void OnReward(VideoAdEnum reason);
    void Begin(RouletteRoll roll);
    void SpinToNextStop();
    void ShowGift(int id);
    void PaintSectors();
    void WritePrice();
    void WriteCoins();
    void WriteFreeLeft();
    void RetestStart();
    void RetestFree();
    void ShowButtons(bool shown);
    bool BagHasRoom();
    platform::Routine ShowTimer(float firstDelay);

    std::int64_t price_ = 0;
    int quality_ = 0;
    std::optional<RouletteRoll> pending_;  // paid and saved, still being shown
    std::size_t stop_ = 0;                 // the pending roll's stop the wheel is heading for
    bool subscribed_ = false;
    PanelGrowth growth_;
    PanelGrowth showGrowth_;  // the result view's button
    platform::RoutineId timer_;
    std::vector<platform::Connection> subscriptions_;
};

}  // namespace kaltor
