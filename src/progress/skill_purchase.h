#pragma once
// Buying the next level of a coin skill: the one rule the skill screen, the skill guide and the
// built-in player go through. Every refusal is decided before anything is written, so a refused
// purchase changes nothing; an accepted one writes the payment, the saved level and the base stat
// as one store transaction, so a game killed half-way finds all three as they were or all three
// as they became.
//
// After the transaction lands the equipment part of the sheet is recomputed (which raises
// EquipmentManager::OnPropertyChanged) and SetInfo::OnSkillChanged is raised, so the hero takes
// his new stats at once.

#include <cstdint>
#include <optional>

#include "progress/skilltype.h"

namespace kaltor {

// Why a level cannot be bought now, in the order the rule tests them.
enum class SkillRefusal {
    None,           // it can be bought
    NotACoinSkill,  // the type has no price or gain; nothing sells it
    Locked,         // the hero's level is below the skill's unlock level
    AtTop,          // the skill is at its top level
    TooFewCoins,
    TooFewGems,
};

// The next level of a skill as the rule sees it now.
struct SkillOffer {
    Skilltype type = Skilltype::攻击力;
    int level = 0;           // levels owned
    std::int64_t price = 0;  // of the next level, in coins or gems
    bool paidInGems = false;
    float gain = 0;  // what the next level adds to the base stat (integer stats take it truncated)
    SkillRefusal refusal = SkillRefusal::None;

    bool buyable() const { return refusal == SkillRefusal::None; }
};

// The skill guide's first level is given, not sold.
enum class SkillPayment { Paid, Free };

// What the next level of `type` would cost and add, and why it would be refused.
SkillOffer OfferSkillLevel(Skilltype type, SkillPayment payment = SkillPayment::Paid);

// Buys the next level. The answer is the offer the purchase was judged on: with no refusal the
// level, payment and stat were written (the offer's level is the one the skill had before).
SkillOffer BuySkillLevel(Skilltype type, SkillPayment payment = SkillPayment::Paid);

// The base stat a coin skill raises, read now; none for types that are not coin skills.
std::optional<float> SkillBaseStat(Skilltype type);

}  // namespace kaltor
