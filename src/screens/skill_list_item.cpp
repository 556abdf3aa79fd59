/*
 * Fills one skill row and keeps it in step with the purse, the hero's level and the language. Show
 * stores the record and passes control to ChangeLevel, which settles the lock and then calls
 * UpdateLevel; later events enter the chain at whichever step they affect. UpdateLevel takes
 * level, price and refusal from a fresh OfferSkillLevel, so the row decides nothing about prices
 * itself. Presses and the guide meet in AddCount, which buys, explains a refusal and redraws.
 */
#include "screens/skill_list_item.h"

#include "screens/screen_helpers.h"
#include "ui/bars/life_bar.h"

#include <fmt/format.h>

#include "core/game_manager.h"
#include "core/language_key.h"
#include "core/language_manager.h"
#include "core/sound_manager.h"
#include "core/ui_manager.h"
#include "platform/animation/tween_system.h"
#include "platform/engine.h"
#include "platform/numbers/saturating.h"
#include "platform/scene/game_object.h"
#include "progress/set_info.h"
#include "progress/skill_message.h"
#include "screens/skill_msg_ui.h"
#include "screens/skill_panel.h"

namespace kaltor {

namespace {

using screens::Click;
using screens::Write;

using enum Skilltype;

constexpr std::string_view kNextValueColour = "#29AE22";

// Takes any handle type, skips an unset one, and calls SetActive only when the state really
// changes.
void SetShown(const auto& ref, bool on) {
    if (ref && ref->gameObject().activeSelf() != on) ref->gameObject().SetActive(on);
}

// The text of `key` with `value` at its '&'; without a table, the value after "Lv.".
std::string TextWithValue(LanguageKey key, const std::string& value) {
    // Only the first mark is replaced, so "Level &" with 5 becomes "Level 5"; a text without a
    // mark comes back without the value.
    std::string text = LanguageManager::GetTextByKey(key);
    if (text.empty()) return "Lv." + value;
    if (auto at = text.find('&'); at != std::string::npos) text.replace(at, 1, value);
    return text;
}

// Gives one part more than there are marks: "a&b" gives "a" and "b", "a&" gives "a" and an empty
// part. Even an empty text gives one part.
std::vector<std::string> SplitAtMarks(const std::string& text) {
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (std::size_t at = text.find('&'); at != std::string::npos; at = text.find('&', from)) {
        parts.push_back(text.substr(from, at - from));
        from = at + 1;
    }
    parts.push_back(text.substr(from));
    return parts;
}

// These stats are held as fractions; SkillDescription multiplies them by 100 for display.
bool ShownAsPercent(Skilltype type) {
    return type == 攻击速度加成 || type == 暴击率 || type == 暴击伤害 || type == 秒杀 || type == 躲避;
}

bool ShownWithTwoDecimals(Skilltype type) {
    return type == 攻击距离 || type == 移动速度;
}

// Printed without decimals, the fraction cut off rather than rounded.
bool ShownWhole(Skilltype type) {
    return type == 生命上限 || type == 生命回复 || type == 伤害减免;
}

}  // namespace

// Only the first two parts are used, and missing ones count as empty. A skill without a top level
// never takes the "(Max)" branch. A type belonging to none of the number formats gets the two
// parts joined, without values.
std::string SkillDescription(Skilltype type, const std::vector<std::string>& parts, const std::string& title,
                             int level, float now) {
    const std::string a = parts.empty() ? std::string() : parts[0];
    const std::string b = parts.size() > 1 ? parts[1] : std::string();
    if (const std::optional<int> top = SkillMessage::GetTopLevel(type); top && level >= *top) {
        if (ShownWithTwoDecimals(type)) return fmt::format("{} {:.2f} (Max)", title, now);
        return fmt::format("{} {:.0f}% (Max)", title, now * 100.0f);
    }
    // The gain asked for is that of the level about to be bought. The saturating add keeps the
    // largest int from overflowing.
    const float gain = SkillMessage::GetLevelGain(type, platform::SaturatingAdd(level, 1));
    const float next = now + gain;
    if (type == 攻击力) return fmt::format("{}{} {}<color={}>{}</color>", a, now, b, kNextValueColour, next);
    if (ShownWhole(type)) {
        // Stat and gain are cut separately, so the step shown is the gain's whole part: 10.6 with
        // a gain of 1.5 shows 10 and 11.
        const int whole = static_cast<int>(now);
        return fmt::format("{}{} {}<color={}>{}</color>", a, whole, b, kNextValueColour,
                           whole + static_cast<int>(gain));
    }
    // A stat of 0.05 with a gain of 0.01 shows 5% and 6%.
    if (ShownAsPercent(type))
        return fmt::format("{}{:.0f}% {}<color={}>{:.0f}%</color>", a, now * 100.0f, b, kNextValueColour,
                           next * 100.0f);
    if (ShownWithTwoDecimals(type))
        return fmt::format("{}{:.2f} {}<color={}>{:.2f}</color>", a, now, b, kNextValueColour, next);
    return a + b;
}

// Unlock levels count from zero, so a stored 4 is told to the player as 5. The last two cases give
// an empty text, which AddCount takes as nothing to say.
std::string SkillRefusalText(const SkillOffer& offer) {
    switch (offer.refusal) {
        case SkillRefusal::Locked:
            return TextWithValue(LanguageKey::技能面板_2,
                                 std::to_string(SkillMessage::GetUnlockLevel(offer.type) + 1));
        case SkillRefusal::AtTop:
            return LanguageManager::GetTextByKey(LanguageKey::技能面板_3);
        case SkillRefusal::TooFewCoins:
            return LanguageManager::GetTextByKey(LanguageKey::金币不足);
        case SkillRefusal::TooFewGems:
            return LanguageManager::GetTextByKey(LanguageKey::技能面板_0);
        case SkillRefusal::NotACoinSkill:
        case SkillRefusal::None:
            break;
    }
    return {};
}

void SkillListItem::Awake() {
    // The price keeps its "c370" / "g10" text; the player reads the coin or gem picture and the count.
    if (text_Price) text_Price->letterSprites = LootIconSprites();
    // Unset buttons are skipped; the connections are kept for OnDestroy to drop.
    auto bind = [this](const platform::Ref<platform::Button>& button, auto action) {
        if (button) subscriptions_.push_back(button->onClick.AddScoped(action));
    };
    bind(button_Coin, [this] { OnCoinClidked(); });
    bind(button_Shop, [] {
        Click();
        UIManager::Instance().PushPanel(UIPanelType::ShopPanel);
    });
    bind(UnlockBt, [this] { ShowLockReason(); });
    // The purse can change before Show has given the row a skill, or while it is hidden; neither
    // needs a redraw.
    auto follow = [this](int, int) {
        if (shown_ && gameObject().activeInHierarchy()) UpdateLevel();
    };
    subscriptions_.push_back(SetInfo::OnCoinChanged.AddScoped(follow));
    subscriptions_.push_back(SetInfo::OnGemChanged.AddScoped(follow));
    // A new language changes the title, the cut description and the messages alike, so the whole
    // row is filled again from the stored record.
    subscriptions_.push_back(LanguageManager::OnLanguageConfigFinish.AddScoped([this] {
        if (shown_) Show(record_, upLevel_.get());
    }));
}

// Drops every handler that captures this row, including the level one added in Show.
void SkillListItem::OnDestroy() {
    subscriptions_.clear();
}

// May be called again with another record. The level event is subscribed only on a first call,
// while shown_ is still false, so refilling does not stack handlers.
void SkillListItem::Show(const SkillData& data, platform::Image* up) {
    if (!shown_)
        if (GameManager* game = GameManager::_instance)
            subscriptions_.push_back(game->OnLevelChanged.AddScoped([this] { ChangeLevel(); }));
    shown_ = true;
    record_ = data;
    upLevel_ = platform::Ref<platform::Image>(up);
    if (up) up->SetEnabled(false);
    type = data.type;
    byGem = SkillMessage::IsPaidInGems(type);
    if (icon) icon->sprite = "Skill/List/" + data.iconName;
    Write(text_Title, LanguageManager::TextInCurrentColumn(data.skillNames));
    strs = SplitAtMarks(LanguageManager::TextInCurrentColumn(data.describe));
    Write(text_Msg, LanguageManager::TextInCurrentColumn(data.describe2));
    Write(text_Level, "Lv." + std::to_string(data.level));
    unlockLevel = SkillMessage::GetUnlockLevel(type);
    // Must come last: the steps it starts read type, byGem, strs, unlockLevel and the title text
    // set above.
    ChangeLevel();
}

// Both levels count from zero: an unlock level of 4 locks a hero at 3, frees one at 4 and is
// written as 5. locked_ is set before UpdateLevel, which needs it to choose the buttons.
void SkillListItem::ChangeLevel() {
    locked_ = SetInfo::PlayerLevel() < unlockLevel;
    SetShown(UnlockBt, locked_);
    Write(Unlocktext, TextWithValue(LanguageKey::技能面板_1, std::to_string(unlockLevel + 1)));
    UpdateLevel();
}

// The level comes from the offer, not the record, so the text follows purchases made since the row
// was filled.
void SkillListItem::UpdateLevel() {
    const SkillOffer offer = OfferSkillLevel(type);
    curryLevel = offer.level;
    needCoin = offer.price;
    const std::string title = text_Title ? text_Title->text : std::string();
    Write(text_Describe, SkillDescription(type, strs, title, curryLevel, SkillBaseStat(type).value_or(0.0f)));
    Write(text_Level, "Lv." + std::to_string(curryLevel));
    // At the top there is no next level to price, so price, buttons and dot all go and the rest is
    // skipped.
    if (const std::optional<int> top = SkillMessage::GetTopLevel(type); top && curryLevel >= *top) {
        Write(text_Price, "");
        showButton = false;
        RestButton();
        SetShown(button_Coin, false);
        SetShown(button_Shop, false);
        SetShown(point, false);
        return;
    }
    Write(text_Price, (byGem ? "g" : "c") + std::to_string(needCoin));
    // Only a lack of money swaps the buy button for the shop button; a locked skill is handled by
    // the cover instead.
    showButton = offer.refusal != SkillRefusal::TooFewCoins && offer.refusal != SkillRefusal::TooFewGems;
    // Under the lock cover the cover is the row's one button, so a key press there says what
    // unlocks it instead of buying.
    if (!showButton || locked_) RestButton();
    SetShown(button_Coin, showButton && !locked_);
    SetShown(button_Shop, !showButton && !locked_);
    SetShown(point, offer.buyable());
}

// Press comes before the purchase because AddCount redraws the row: if that hides the button,
// RestButton can then stop the press animation already started.
void SkillListItem::OnCoinClidked() {
    Press();
    Click();
    AddCount(SkillPayment::Paid);
}

void SkillListItem::Guide() {
    AddCount(SkillPayment::Free);
}

// The returned offer tells the outcome: buyable means the level was given. The row is redrawn on a
// refusal too, in case it was showing something out of date.
bool SkillListItem::AddCount(SkillPayment payment) {
    const SkillOffer offer = BuySkillLevel(type, payment);
    if (!offer.buyable()) {
        if (const std::string why = SkillRefusalText(offer); !why.empty()) SkillMsgUI::ShowSkill(why);
        UpdateLevel();
        return false;
    }
    UpdateLevel();
    return true;
}

// Asks again at the moment of the press, and stays silent if the skill is no longer refused as
// locked.
void SkillListItem::ShowLockReason() {
    Click();
    SkillOffer offer = OfferSkillLevel(type);
    if (offer.refusal == SkillRefusal::Locked) SkillMsgUI::ShowSkill(SkillRefusalText(offer));
}

// A button hidden half-way through its press would come back shrunk.
void SkillListItem::RestButton() {
    // Stopped before the scale is set, or the animation could overwrite it.
    if (pressTween_) pressTween_.Kill();
    if (button_Coin) button_Coin->transform().SetLocalScale(platform::Vec3(1.0f));
}

// Shrinks the button to 0.8 in 0.05 seconds, then lets it back to full size in 0.1. Without a
// button or tween system the purchase goes on unanimated.
void SkillListItem::Press() {
    auto* tweens = engine().system<platform::TweenSystem>();
    if (!button_Coin || !tweens) return;
    platform::Transform& button = button_Coin->transform();
    // A quick second press replaces the first animation instead of running against it.
    if (pressTween_) pressTween_.Kill();
    pressTween_ = tweens->ScaleTo(button, platform::Vec3(kPressScale), kPressSeconds)
                      .SetUpdate(true)
                      .OnComplete([this] {
                          // Button and tween system are looked up again, as either may be gone by
                          // now. The release goes into pressTween_ too, so RestButton can stop
                          // either half.
                          if (auto* t = engine().system<platform::TweenSystem>(); t && button_Coin)
                              pressTween_ =
                                  t->ScaleTo(button_Coin->transform(), platform::Vec3(1.0f), kReleaseSeconds)
                                      .SetUpdate(true);
                      });
}

}  // namespace kaltor
