#include "screens/skill_dot.h"

#include "progress/skill_purchase.h"

namespace kaltor {

bool SkillDotShown(const std::vector<SkillData>& skills) {
    // The same test as a row's red dot on the skill screen: the purchase rule would take it now.
    for (const SkillData& skill : skills)
        if (OfferSkillLevel(skill.type).buyable()) return true;
    return false;
}

}  // namespace kaltor
