/*
 * Looks up a sprite's last path segment in a fixed table of talents and returns the emblem
 * assigned to it.
 */
#include "assets/icons/icon_talent_names.h"

#include <utility>

namespace kaltor::assets {

namespace {

constexpr std::pair<std::string_view, IconFamily> kTalents[] = {
    {"Talent_Attack", IconFamily::Sword},
    {"Talent_Life", IconFamily::Heal},
    {"Talent_RegenBonus", IconFamily::Potion},
    {"Talent_LifeSteal", IconFamily::Axe},
    {"Talent_AttackSpeedBonus", IconFamily::Lightning},
    {"Talent_Crit", IconFamily::Star},
    {"Talent_Range", IconFamily::Bow},
    {"Talent_Guard", IconFamily::Shield},
    {"Talent_GearBoost", IconFamily::Wind},  // this talent raises dodge
};

}  // namespace

std::optional<IconFamily> TalentIconFamily(std::string_view segment) {
    // Compares the whole segment with its case: "talent_crit" finds nothing, and DescribeIcon then
    // keeps the family from its own search.
    for (const auto& [name, family] : kTalents)
        if (segment == name) return family;
    return std::nullopt;
}

}  // namespace kaltor::assets
