#pragma once
// The treasure box screen: a small, a middle and a big box, opened for gems, for a key from the bag
// or (the small one) for a video; then the result view shows the box opening and its items flying
// out, one by one.
//
// A box is decided, paid and its items put in the bag the moment it is opened (BoxRules::Open); the
// reveal only shows it. So a back key or a close mid-reveal loses nothing, and a game killed
// mid-reveal keeps what it bought. While the result view is up no other box opens. Everything moves
// in real time, like the shop, so the frozen game below does not hold it.

#include <memory>
#include <string>
#include <vector>

#include "core/base_panel.h"
#include "platform/audio/audio_clip.h"
#include "platform/event.h"
#include "platform/math.h"
#include "platform/scene/handle.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "progress/box_rules.h"
#include "progress/box_table.h"
#include "screens/box_equi_item.h"
#include "screens/panel_growth.h"
#include "services/video_ad_enum.h"

namespace kaltor {

class BoxPanel : public BasePanel {
public:
    static constexpr float kGrowSeconds = PanelGrowth::kSeconds;
    static constexpr float kOpenSeconds = 0.6f;   // the shut box shakes this long before it opens
    static constexpr float kBetweenItems = 0.3f;  // between two items of the big box
    static constexpr float kAfterItems = 1.6f;    // after the last item, before the close button
    static constexpr float kCloseGrowSeconds = 0.3f;
    static constexpr const char* kPlusTimeColour = "<color=#45F2FF> ";

    platform::Ref<platform::Button> button_Close;
    platform::Ref<platform::Button> button_BoxMin_Ad;
    platform::Ref<platform::Button> button_BoxPlus_Ad;  // hidden when the screen starts, never shown
    platform::Ref<platform::Button> button_BoxMin;
    platform::Ref<platform::Button> button_BoxPlus;
    platform::Ref<platform::Button> button_BoxProMax;
    platform::Ref<platform::Button> button_BoxMin_Shop;
    platform::Ref<platform::Button> button_BoxPlus_Shop;
    platform::Ref<platform::Button> button_BoxProMax_Shop;
    platform::Ref<platform::Button> button_BoxMin_Key;
    platform::Ref<platform::Button> button_BoxPlus_Key;
    platform::Ref<platform::Text> text_Min_Key;
    platform::Ref<platform::Text> text_Plus_Key;
    platform::Ref<platform::Text> text_Plus_Time;
    platform::Ref<platform::Text> text_Gem;
    platform::Ref<platform::Text> text_Min_Price;
    platform::Ref<platform::Text> text_Plus_Price;
    platform::Ref<platform::Text> text_ProMax_Price;
    platform::Ref<platform::RectTransform> showPanel;  // the result view
    platform::Ref<platform::RectTransform> singlePanel;
    platform::Ref<platform::RectTransform> multiplePanel;
    platform::Ref<platform::Button> button_CloseShowPanel;
    platform::Ref<platform::Text> text_ShowTitle;  // the opened box's name
    platform::Ref<BoxEquiItem> singleItem;
    platform::Ref<platform::RectTransform> box;  // the box shown opening
    platform::Ref<platform::Image> image_Box_Closed;
    platform::Ref<platform::Image> image_Box_Opend;
    platform::Ref<platform::Image> image_Box_Up;
    platform::Ref<platform::Image> image_Light;
    std::vector<platform::Color> bg;                // item frame colour by quality
    std::vector<platform::Color> colors;            // light colour by quality
    std::vector<platform::Color> color_Box_Closed;  // by box kind
    std::vector<platform::Color> color_Box_Opend;
    std::vector<platform::Color> color_Box_Up;
    std::string clip_Open = "Pickup";
    std::string clip_Get = "Pickup";

    void OnEnter() override;
    void OnExit() override;

    void ClosePanel();
    void CloseShowPanel();
    void ShowAdMin();
    void ShowAdPlus();  // no button of the template calls it; kept for a middle box by video
    void OpenMin();
    void OpenPlus();
    void OpenMax();
    void OpenMinbyKey();
    void OpenPlusbyKey();
    void OpenShop();

    // The cells of the ten-item view, in layout order.
    const std::vector<platform::Ref<BoxEquiItem>>& boxEquiItems() const { return boxEquiItems_; }
    const std::vector<int>& equIds() const { return equIds_; }
    int boxIndex() const { return boxIndex_; }
    int quality() const { return quality_; }
    bool single() const { return single_; }
    // Items of the last box shown so far by the reveal.
    int revealed() const { return revealed_; }
    bool revealing() const { return static_cast<bool>(reveal_); }
    bool resultShown() const;
    // The loaded box table, or null when it could not be read (then no box opens).
    const BoxTable* table() const { return tableLoaded_ ? &table_ : nullptr; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void Subscribe();
    void LoadTable();
    void FindCells();
    void UpdateButton();
    void ChangeKey();
    void WriteGems(int gems);
    void Open(BoxKind kind, BoxPay pay);
    bool BagTakes(BoxKind kind);
    void AskForVideo(BoxKind kind, VideoAdEnum reason);
    void OnReward(VideoAdEnum reason);
    void ShowPanel(const BoxOpening& opening);
    void OnAnimEnd();
    platform::Routine Reveal();
    void ShowItem(BoxEquiItem* cell, int id);
    void FinishReveal();
    void PlayClip(const std::shared_ptr<const platform::AudioClip>& clip);

    BoxTable table_;
    bool tableLoaded_ = false;
    std::vector<platform::Ref<BoxEquiItem>> boxEquiItems_;
    std::vector<int> equIds_;
    int boxIndex_ = 0;
    int quality_ = 0;
    bool single_ = true;
    int revealed_ = 0;
    platform::Vec2 flyPos_{0.0f};
    platform::RoutineId reveal_;
    platform::TweenHandle closeGrow_;
    bool subscribed_ = false;
    PanelGrowth growth_;
    std::shared_ptr<const platform::AudioClip> openClip_;
    std::shared_ptr<const platform::AudioClip> getClip_;
    std::vector<platform::Connection> subscriptions_;
};

}  // namespace kaltor
