// The nine talents side by side on the talent screen: each sprite name draws an emblem of its own.

#include "assets/icons/icon_talent_names.h"
#include "assets/icons/icon_recipe.h"

#include <gtest/gtest.h>

#include <set>

namespace kaltor::assets {
namespace {

// Checks through DescribeIcon that the nine talent names, read under Skill/List, each give a
// family of their own, and that names outside that group keep the family their ordinary words
// give.
TEST(IconTalentNamesTest, EveryTalentDrawsAnEmblemNoOtherTalentDraws) {
    const char* const talents[] = {
        "Skill/List/Talent_Attack",
        "Skill/List/Talent_Life",
        "Skill/List/Talent_RegenBonus",
        "Skill/List/Talent_LifeSteal",
        "Skill/List/Talent_AttackSpeedBonus",
        "Skill/List/Talent_Crit",
        "Skill/List/Talent_Range",
        "Skill/List/Talent_Guard",
        "Skill/List/Talent_GearBoost",
    };
    // A family drawn twice is kept once, so one clash would leave eight entries for nine names.
    std::set<IconFamily> families;
    for (const char* name : talents) {
        const IconRecipe r = DescribeIcon(name);
        EXPECT_EQ(r.kind, IconKind::Skill) << name;
        EXPECT_TRUE(r.familyFromName) << name;
        families.insert(r.family);
    }
    EXPECT_EQ(families.size(), std::size(talents));
    EXPECT_EQ(DescribeIcon("Skill/List/Talent_GearBoost").family, IconFamily::Wind) << "the dodge talent";
}

TEST(IconTalentNamesTest, OtherNamesKeepTheirWords) {
    EXPECT_EQ(TalentIconFamily("Skill_Attack"), std::nullopt);
    EXPECT_EQ(TalentIconFamily("Talent_Unknown"), std::nullopt);
    // Both names end at Heal through their ordinary words: the first is no talent name, and the
    // second is one outside the skill path.
    EXPECT_EQ(DescribeIcon("Skill/List/Skill_Life").family, IconFamily::Heal);
    EXPECT_EQ(DescribeIcon("Bag/Talent_LifeSteal").family, IconFamily::Heal)
        << "only skill icons are talents";
}

}  // namespace
}  // namespace kaltor::assets
