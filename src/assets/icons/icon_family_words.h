#pragma once
// The words a sprite's name may hold and the icon family each stands for (see icon_recipe.h for how
// a name is read). Lower case; a word of the name matches the longest entry it starts with, so
// "runes" is a stone and "running" is wind.

#include "assets/icons/icon_recipe.h"

#include <span>
#include <string_view>

namespace kaltor::assets {

struct FamilyWord {
    std::string_view word;
    IconFamily family;
};

// In a fixed order: between two entries of the same length found at the same place, the first wins.
std::span<const FamilyWord> FamilyWords();

}  // namespace kaltor::assets
