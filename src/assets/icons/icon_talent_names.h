#pragma once
// The random talents' pictures. Their sprite names ("Skill/List/Talent_LifeSteal") share words
// ("life", "attack") that the word table reads as the same emblem, so two talents side by side on
// the talent screen would look alike; each talent name is given an emblem of its own here.

#include "assets/icons/icon_recipe.h"

#include <optional>
#include <string_view>

namespace kaltor::assets {

// The emblem of a talent's sprite name (its last path segment), or none for any other name.
std::optional<IconFamily> TalentIconFamily(std::string_view segment);

}  // namespace kaltor::assets
