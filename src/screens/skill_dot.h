#pragma once
// The red dot on the main screen's skill button: lit while the purchase rule would sell the next
// level of some listed skill now (unlocked, below its top, paid for by the coins or, for instant
// kill and dodge, the gems held); the same test as the red dot of a row on the skill screen.

#include <vector>

#include "progress/skill_data.h"

namespace kaltor {

bool SkillDotShown(const std::vector<SkillData>& skills);

}  // namespace kaltor
