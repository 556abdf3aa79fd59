#include "screens/skill_dot.h"

#include "progress/set_info.h"
#include "progress/skill_message.h"

namespace kaltor {

bool SkillDotShown(const std::vector<SkillData>& skills) {
    const int playerLevel = SetInfo::PlayerLevel();
    const int coins = SetInfo::Coin_Count();
    const int gems = SetInfo::Gem_Count();
    for (const SkillData& skill : skills) {
        if (!SkillMessage::IsCoinSkill(skill.type)) continue;
        if (playerLevel < SkillMessage::GetUnlockLevel(skill.type)) continue;
        const int owned = SetInfo::GetSkillsLevel(skill.type);
        // A skill at its top cannot be bought, however rich the hero is.
        if (const auto top = SkillMessage::GetTopLevel(skill.type); top && owned >= *top) continue;
        const int price = SkillMessage::GetCoin(skill.type, owned);
        const int held = SkillMessage::IsPaidInGems(skill.type) ? gems : coins;
        if (price <= held) return true;
    }
    return false;
}

}  // namespace kaltor
