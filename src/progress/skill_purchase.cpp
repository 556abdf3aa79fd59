/*
 * Judges and carries out the purchase of one more level of a coin skill. OfferSkillLevel reads the
 * level, price, gain and purse and settles the refusal without writing anything. BuySkillLevel
 * starts from that offer, writes payment, level and base stat in one group, and raises its events
 * once the group is done. StatOf decides which skills have a base stat, so the offer, the purchase
 * and SkillBaseStat agree on what can be raised.
 */
#include "progress/skill_purchase.h"

#include "progress/screen_events.h"

#include <variant>

#include "platform/numbers/saturating.h"
#include "progress/equipment_manager.h"
#include "progress/player_message.h"
#include "progress/set_info.h"
#include "progress/skill_message.h"

namespace kaltor {

namespace {

using enum Skilltype;

// The base stat each coin skill raises; integer stats are saved as ints and take the gain
// truncated.
using BaseStat = std::variant<const SavedInt*, const SavedFloat*>;

// The pointers lead to static members, so they stay valid however long they are kept. A type
// without a case here is refused as NotACoinSkill even if SkillMessage sells it, so a new coin
// skill needs a case.
std::optional<BaseStat> StatOf(Skilltype type) {
    switch (type) {
        case 攻击力:
            return &PlayerMessage::Base_Attack;
        case 生命上限:
            return &PlayerMessage::Base_HP_Max;
        case 生命回复:
            return &PlayerMessage::Base_HP_Recover;
        case 攻击速度加成:
            return &PlayerMessage::Base_Attack_Speed;
        case 暴击率:
            return &PlayerMessage::Base_Crit;
        case 暴击伤害:
            return &PlayerMessage::Base_Crit_Damage;
        case 攻击距离:
            return &PlayerMessage::Base_Attack_Distance;
        case 伤害减免:
            return &PlayerMessage::Base_Miss_Hurt;
        case 秒杀:
            return &PlayerMessage::Base_Seckill;
        case 躲避:
            return &PlayerMessage::Base_Elude;
        case 移动速度:
            return &PlayerMessage::Base_Move_Speed;
        default:
            return std::nullopt;
    }
}

// A gain of 2.7 raises an integer stat by 2 and a float stat by 2.7. The integer sum stops at the
// int limit instead of wrapping.
void AddToStat(const BaseStat& stat, float gain) {
    if (const auto* whole = std::get_if<const SavedInt*>(&stat))
        (*whole)->Set(platform::SaturatingAdd((**whole)(), platform::SaturatingToInt(gain)));
    else
        std::get<const SavedFloat*>(stat)->Set((*std::get<const SavedFloat*>(stat))() + gain);
}

}  // namespace

std::optional<float> SkillBaseStat(Skilltype type) {
    const std::optional<BaseStat> stat = StatOf(type);
    if (!stat) return std::nullopt;
    if (const auto* whole = std::get_if<const SavedInt*>(&*stat)) return static_cast<float>((**whole)());
    return (*std::get<const SavedFloat*>(*stat))();
}

SkillOffer OfferSkillLevel(Skilltype type, SkillPayment payment) {
    SkillOffer offer;
    offer.type = type;
    offer.level = SetInfo::GetSkillsLevel(type);
    offer.paidInGems = SkillMessage::IsPaidInGems(type);
    offer.price = payment == SkillPayment::Free ? 0 : SkillMessage::GetPrice(type, offer.level);
    // The gain belongs to the level being bought: a skill at level 4 asks for the gain of level 5.
    offer.gain = SkillMessage::GetLevelGain(type, platform::SaturatingAdd(offer.level, 1));
    // The first test that fails names the refusal, so a locked skill that is also too dear reports
    // Locked. Price and gain are filled in already, so a refused offer still carries them.
    if (!SkillMessage::IsCoinSkill(type) || !StatOf(type)) {
        offer.refusal = SkillRefusal::NotACoinSkill;
    } else if (SetInfo::PlayerLevel() < SkillMessage::GetUnlockLevel(type)) {
        offer.refusal = SkillRefusal::Locked;
    } else if (const std::optional<int> top = SkillMessage::GetTopLevel(type); top && offer.level >= *top) {
        offer.refusal = SkillRefusal::AtTop;
    } else if (offer.price > (offer.paidInGems ? SetInfo::Gem_Count() : SetInfo::Coin_Count())) {
        offer.refusal = offer.paidInGems ? SkillRefusal::TooFewGems : SkillRefusal::TooFewCoins;
    }
    return offer;
}

SkillOffer BuySkillLevel(Skilltype type, SkillPayment payment) {
    const SkillOffer offer = OfferSkillLevel(type, payment);
    if (!offer.buyable()) return offer;
    // A buyable offer has passed the StatOf test, so there is a stat to dereference here.
    const BaseStat stat = *StatOf(type);
    // The price is at most the purse, an int, so it fits one.
    const int price = static_cast<int>(offer.price);
    SetInfo::Together([&] {
        if (price > 0) {
            if (offer.paidInGems)
                SetInfo::AddGems(-price);
            else
                SetInfo::AddCoins(-price);
        }
        SetInfo::SetSkillsLevel(type, platform::SaturatingAdd(offer.level, 1));
        AddToStat(stat, offer.gain);
    });
    // This waits for the group to end, so what is recomputed and raised from here on finds the new
    // level and stat.
    EquipmentManager::UpdatePlayerProperty();
    SetInfo::OnSkillChanged.Raise();
    // Every level gained counts for the task chain, whoever bought it (a row of the skill screen,
    // its guide or the built-in player).
    ScreenEvents::OnSkillUpdate.Raise();
    return offer;
}

}  // namespace kaltor
