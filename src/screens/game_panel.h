#pragma once
// The main screen, the bottom of the panel stack: the level, the experience bar, the coin and gem
// counters, the bag, skill, settings and shop buttons with the red dots that say something can be
// bought or merged, and the pop-up that announces each item entering the bag.
//
// While another panel or a dialog covers it the game stands still: the status turns to loading
// (monsters, the hero and his blades stop) and the joystick is switched off; uncovered, both come
// back. Only a pause this screen made is undone on resume: a hero who died or a story scene that
// froze the game while it was covered keeps that status.
//
// A hidden or covered screen announces nothing: an item that enters the bag while the bag screen is open is
// seen there, and would only be a stale surprise once the player comes back.
//
// Texts are written when their value changes, never per frame, so a frame in which nothing happened
// costs the screen nothing.

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "core/base_panel.h"
#include "loot/coin_ui_drop.h"
#include "loot/drop_item.h"
#include "platform/event.h"
#include "platform/scene/handle.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "progress/skill_data.h"

namespace kaltor {

class GamePanel : public BasePanel {
public:
    // Seconds between two announcements, of scaled time.
    static constexpr float kAnnounceGap = 0.55f;
    static constexpr float kAnnounceStartX = -100.0f;  // the pop-up slides in from here
    static constexpr float kAnnounceScale = 0.75f;

    platform::Ref<platform::Text> exp;         // "12/100"
    platform::Ref<platform::Text> level;       // "Lv.3"
    platform::Ref<platform::Text> game_Level;  // the stage; nothing writes it yet
    platform::Ref<platform::Text> coinText;
    platform::Ref<platform::Text> gemText;
    platform::Ref<platform::Image> extBar;  // filled by the experience fraction
    platform::Ref<platform::Button> button_Bag;
    platform::Ref<platform::Button> button_Skill;
    platform::Ref<platform::Button> button_Set;
    platform::Ref<platform::Button> button_Shop;
    // The counter groups that pulse when their value changes; the reward icons fly into them.
    platform::Ref<platform::RectTransform> CoinBar;
    platform::Ref<platform::RectTransform> GemBar;
    platform::Ref<platform::RectTransform> ExpBar;
    platform::Ref<platform::RectTransform> bag_Point;
    platform::Ref<platform::RectTransform> skill_Point;
    platform::Ref<platform::Image> image_Bag_Add;     // the pop-up's quality frame
    platform::Ref<platform::Image> image_Bag_Add_Bg;  // the item's icon inside it
    platform::Ref<platform::RectTransform> joystick;
    // The coin-fly animator: what a pickup brings flies from the hero into its counter.
    platform::Ref<CoinUIDrop> dropAnim;

    // Items waiting to be announced, oldest first: icon names and their qualities, side by side.
    std::deque<std::string> addListName;
    std::deque<int> addQui;
    std::vector<SkillData> skillmsg;  // the coin skills, in table order
    bool push = false;
    bool animing = false;  // the announcement routine runs

    void OnEnter() override;
    void OnPause() override;
    void OnResume() override;

    void UpdateExp(int experience);
    void UpdateCoinLabel(int readBack, int written);
    void UpdateGemCount(int readBack, int written);
    void ChanedBagItems(const std::string& iconName, int quality);
    void CheckSkill();

    void OpenBag();
    void OpenSkillPanel();
    void OpenSet();
    void OpenShop();

    bool pausedPlay() const { return pausedPlay_; }
    // Active and not covered by another panel or a dialog: what the player can see of it.
    bool Shown() const;

protected:
    // The keys steer the hero here: its buttons take Tab, and Escape asks whether to leave.
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnDisable() override;
    bool ClosesOnBack() const override { return false; }

private:
    platform::Routine AddAnim();
    void ShowHead();
    void Pulse(platform::Ref<platform::RectTransform> group);
    void RefreshBagPoint();
    void ProvideFrames();
    // Writes the counters, the level and experience and both dots from the saved values.
    void ShowCurrent();
    void ShowExperience(int experience);
    void FlyToCounter(DropType kind, int id);

    bool pausedPlay_ = false;
    bool covered_ = false;
    float announceHomeX_ = 0;  // the pop-up's anchored x in the template
    std::vector<platform::Connection> subscriptions_;
};

// Writes `value` into `label` only when it differs, so an unchanged text is not laid out again.
void WriteText(const platform::Ref<platform::Text>& label, std::string_view value);

}  // namespace kaltor
