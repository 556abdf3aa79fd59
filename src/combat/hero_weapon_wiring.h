#pragma once
// Joins the hero to the weapons: fills PlayerController's weapon seam so that a change of the worn
// weapon builds the right weapon component on the hero (Weapon, or WeaponLight for the light kind)
// and, for the heavy and circling kinds, the floating model that hovers beside him.
//
// Call it once, after the hero is made and before its first frame (its Start builds the first
// weapon). The floating models are the templates below; their blade colour is taken from the blade
// template of the worn kind and quality, so the model matches what flies.

#include <string_view>

namespace kaltor {

class PlayerController;

inline constexpr std::string_view kWeightModelTemplate = "Skill/Kaltor/Model_Weight";
inline constexpr std::string_view kCycleModelTemplate = "Skill/Kaltor/Model_Cycle";

void WireHeroWeapons(PlayerController& hero);

}  // namespace kaltor
