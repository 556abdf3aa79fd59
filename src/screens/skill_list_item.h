#pragma once
// One row of the skill screen: a coin skill's icon, name, what it gives now and after the next
// level, its level, the next level's price ("c" coins or "g" gems before the amount) and the
// button that buys it. The buy button and its red dot show while the price is covered, the shop
// button while it is not; a skill the hero's level has not reached is under a lock cover, and a
// skill at its top shows "(Max)" with neither button.
//
// Every purchase goes through the purchase rule (progress/skill_purchase.h); a refusal is told
// with the toast, so a keyboard press on a row the pointer could not reach still says why.

#include <optional>
#include <string>
#include <vector>

#include "platform/animation/tween_handle.h"
#include "platform/event.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "progress/skill_data.h"
#include "progress/skill_purchase.h"

namespace kaltor {

class SkillListItem : public platform::Component {
public:
    static constexpr float kPressScale = 0.8f;
    static constexpr float kPressSeconds = 0.05f;
    static constexpr float kReleaseSeconds = 0.1f;

    platform::Ref<platform::Text> text_Title;
    platform::Ref<platform::Text> text_Msg;       // the record's longer explanation
    platform::Ref<platform::Text> text_Describe;  // the values now and after the next level
    platform::Ref<platform::Text> text_Level;
    platform::Ref<platform::Image> icon;
    platform::Ref<platform::Text> text_Price;
    platform::Ref<platform::Button> button_Coin;   // buys the next level
    platform::Ref<platform::Button> button_Shop;   // opens the shop
    platform::Ref<platform::RectTransform> point;  // red dot on the buy button
    platform::Ref<platform::Button> UnlockBt;      // the lock cover; a press says what unlocks it
    platform::Ref<platform::Text> Unlocktext;

    Skilltype type = Skilltype::攻击力;
    bool byGem = false;
    int curryLevel = 0;
    std::int64_t needCoin = 0;
    int unlockLevel = 0;
    bool showButton = false;
    std::vector<std::string> strs;  // the description cut at "&"

    // Fills the row from its record; `up` is the screen's shared level-up picture, kept hidden.
    void Show(const SkillData& data, platform::Image* up);
    // Re-reads the saved level and the purse and rewrites the row.
    void UpdateLevel();
    // Shows or hides the lock cover for the hero's level.
    void ChangeLevel();
    // The buy button: the purchase, a refusal told by the toast.
    void OnCoinClidked();
    // The skill guide's level: given without payment.
    void Guide();

    bool locked() const { return locked_; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // Buys a level and tells the screen; false (and the toast) on a refusal.
    bool AddCount(SkillPayment payment);
    void ShowLockReason();
    void Press();
    void RestButton();

    SkillData record_;
    bool shown_ = false;
    bool locked_ = false;
    platform::Ref<platform::Image> upLevel_;
    platform::TweenHandle pressTween_;
    std::vector<platform::Connection> subscriptions_;
};

// The toast text for a refused purchase; empty for none.
std::string SkillRefusalText(const SkillOffer& offer);

// The row's description for `level` owned and the stat at `now`: the record's text around the
// current value and the next one in green, or the title with the value and "(Max)" at the top.
std::string SkillDescription(Skilltype type, const std::vector<std::string>& parts, const std::string& title,
                             int level, float now);

}  // namespace kaltor
