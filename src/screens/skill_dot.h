#pragma once
// The red dot on the main screen's skill button: lit while some coin skill is unlocked at the
// hero's level and its next level is paid for by what he holds (gems for instant kill and dodge,
// coins for the rest) and not yet at its top.

#include <vector>

#include "progress/skill_data.h"

namespace kaltor {

bool SkillDotShown(const std::vector<SkillData>& skills);

}  // namespace kaltor
